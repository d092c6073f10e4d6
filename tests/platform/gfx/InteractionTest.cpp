/*
 * These tests drive pointer and touch input into a small scene and check which node answers and
 * which events it gets. Each test builds nodes under the fixture's root, registers them with the
 * recorder, and then either asks for a hit directly or sends presses, moves and touches. The
 * recorder's log is one string in order of arrival, so comparing it checks the events, their order
 * and their receivers together. Hover and press state stay in the interaction object between
 * calls, so the steps within a test build on one another.
 */
#include "platform/gfx/scene/Interaction.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>

#include "platform/gfx/scene/Camera3d.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Sprite3d.h"

namespace platform::gfx {
namespace {

// A blank texture of w x h, ready without any GL context.
Texture blank(int w, int h) { return Texture(TextureSource::blank(w, h)); }

std::shared_ptr<Sprite> box(float x, float y, int w, int h, bool interactive = true) {
    auto s = Sprite::create(blank(w, h));
    s->setPosition(x, y);
    s->setInteractive(interactive);
    return s;
}

// Names nodes and records the events they receive as "name:event".
class Recorder {
public:
    // The handlers capture this recorder by pointer, so it must stay in place for as long as the
    // watched nodes can receive events. The name and label are captured as copies. Each entry ends
    // in a space, which is why the expected logs do too.
    void watch(Container& node, std::string name) {
        names_[&node] = name;
        static const std::pair<PointerEventType, const char*> kinds[] = {
            {PointerEventType::Down, "down"}, {PointerEventType::Up, "up"},   {PointerEventType::UpOutside, "upoutside"},
            {PointerEventType::Tap, "tap"},   {PointerEventType::Over, "over"}, {PointerEventType::Out, "out"},
            {PointerEventType::Move, "move"}};
        for (auto [type, label] : kinds)
            node.on(type, [this, name, label = std::string(label)](PointerEvent&) { log += name + ":" + label + " "; });
    }
    // Gives "none" for a null pointer, but also for a node that was never watched, so a test must
    // watch every node it wants to tell apart from a miss.
    std::string name(const Container* node) const {
        auto it = names_.find(node);
        return it == names_.end() ? "none" : it->second;
    }
    std::string log;

private:
    std::map<const Container*, std::string> names_;
};

class InteractionTest : public ::testing::Test {
protected:
    // The order of these members matters: interaction is built from *root, so root has to be
    // declared first.
    std::shared_ptr<Container> root = Container::create();
    Interaction interaction{*root};
    Recorder rec;
    std::string hitName(float x, float y) { return rec.name(interaction.hitTest({x, y})); }
};

TEST_F(InteractionTest, HitTestingFollowsDrawingOrderAreasAndSwitches) {
    auto back = box(0, 0, 40, 40), front = box(20, 20, 40, 40);
    auto cover = box(0, 0, 10, 10, false);  // drawn on top but not interactive
    auto ring = Container::create();
    ring->setInteractive(true);
    // The ring draws nothing, so its hit area alone makes it answer. The point (57, 4) used below
    // is about 9.2 from the centre, beyond the radius of 6.
    ring->setHitArea(Circle{50, 10, 6});
    auto wedge = Container::create();
    wedge->setInteractive(true);
    // The slanted edge runs where x + (y - 50) = 20. Point (3, 55) gives 8 and is inside; (15, 65)
    // gives 30 and misses, though it lies within the triangle's bounding box.
    wedge->setHitArea(Polygon{{{0, 50}, {20, 50}, {0, 70}}});
    auto group = Container::create();  // interactive through its plain child's content
    group->setInteractive(true);
    group->setPosition(70, 0);
    group->addChild(box(0, 0, 10, 10, false));
    for (auto n : std::initializer_list<std::shared_ptr<Container>>{back, front, cover, ring, wedge, group})
        root->addChild(n);
    rec.watch(*back, "back"), rec.watch(*front, "front"), rec.watch(*ring, "ring"), rec.watch(*wedge, "wedge");
    rec.watch(*group, "group");

    struct Case {
        float x, y;
        const char* expected;
    };
    const auto check = [&](const char* when, std::initializer_list<Case> cases) {
        SCOPED_TRACE(when);
        for (const Case& c : cases) EXPECT_EQ(hitName(c.x, c.y), c.expected) << c.x << "," << c.y;
    };
    // Point (30, 30) lies in both large boxes and goes to front, which was added later. At (5, 5)
    // the cover is on top but not interactive, so the hit falls through to back. The group's child
    // spans x 70 to 80, so 75 hits and 85 misses.
    check("as added", {{10, 30, "back"}, {30, 30, "front"}, {5, 5, "back"}, {50, 10, "ring"}, {55, 25, "front"},
                       {57, 4, "none"}, {3, 55, "wedge"}, {15, 65, "none"}, {75, 5, "group"}, {85, 5, "none"}});
    // From here on each switch stays in force for the checks after it.
    root->setSortableChildren(true);
    back->setZIndex(1);
    check("back raised by z-index", {{30, 30, "back"}, {45, 45, "front"}});
    back->setVisible(false);
    check("back hidden", {{30, 30, "front"}, {10, 10, "none"}});
    // The group has no content or hit area of its own, so without its child there is nothing left
    // to hit.
    group->setInteractiveChildren(false);
    check("group's children not tested", {{75, 5, "none"}});
    // The hit area is in the node's own coordinates: with front at (20, 20) it covers 20 to 25 on
    // the scene. It replaces the sprite's 40 x 40 surface, and back is still hidden, so (30, 30)
    // finds nothing.
    front->setHitArea(Rectangle{0, 0, 5, 5});
    check("front answers only in its hit area", {{22, 22, "front"}, {30, 30, "none"}});
}

TEST_F(InteractionTest, TapNeedsDownAndUpOnTheSameNode) {
    auto a = box(0, 0, 10, 10), b = box(20, 0, 10, 10);
    root->addChild(a), root->addChild(b);
    rec.watch(*a, "a"), rec.watch(*b, "b");

    // No move came before this press, so the node is first entered and then pressed.
    EXPECT_TRUE(interaction.pointerButton({5, 5}, PointerButton::Left, true));
    EXPECT_TRUE(interaction.pointerButton({6, 5}, PointerButton::Left, false));
    EXPECT_EQ(rec.log, "a:over a:down a:up a:tap ");

    rec.log.clear();
    interaction.pointerButton({5, 5}, PointerButton::Left, true);
    interaction.pointerMove({25, 5});
    interaction.pointerButton({25, 5}, PointerButton::Left, false);
    // The release goes to the node now under the pointer, while the node that was pressed is told
    // separately that it ended outside. Neither gets a tap.
    EXPECT_EQ(rec.log, "a:down a:out b:over b:move b:up a:upoutside ");

    rec.log.clear();  // a right press does not complete a left one
    interaction.pointerButton({25, 5}, PointerButton::Right, true);
    interaction.pointerButton({25, 5}, PointerButton::Left, false);
    interaction.pointerButton({25, 5}, PointerButton::Right, false);
    // Presses are remembered per button. The left release finds no left press and gives a plain
    // up, and the right release still completes its own tap.
    EXPECT_EQ(rec.log, "b:down b:up b:up b:tap ");

    rec.log.clear();
    // The result is false because no node lies under the pointer, although leaving b still sends
    // it an event.
    EXPECT_FALSE(interaction.pointerMove({50, 50}));
    EXPECT_EQ(rec.log, "b:out ");

    rec.log.clear();  // the scene moves under a still pointer
    // The pointer was last seen at (50, 50), and b now covers 45 to 55. Refreshing hits the scene
    // again at that place and sends over and out without a move.
    b->setPosition(45, 45);
    interaction.refresh();
    b->setPosition(20, 0);
    interaction.refresh();
    EXPECT_EQ(rec.log, "b:over b:out ");

    rec.log.clear();  // a touch taps like a left button and leaves nothing hovered
    EXPECT_TRUE(interaction.handle(TouchEvent{1, 5, 5, TouchPhase::Down}));
    EXPECT_TRUE(interaction.handle(TouchEvent{1, 5, 5, TouchPhase::Up}));
    // The closing out is what sets a touch apart from the mouse: once it is lifted, nothing is
    // pointed at.
    EXPECT_EQ(rec.log, "a:over a:down a:up a:tap a:out ");
}

TEST_F(InteractionTest, EventsBubbleThroughInteractiveAncestorsUntilStopped) {
    auto outer = Container::create(), middle = Container::create();
    outer->setInteractive(true);  // middle is not interactive: skipped
    auto inner = box(0, 0, 10, 10);
    outer->addChild(middle);
    middle->addChild(inner);
    root->addChild(outer);
    rec.watch(*outer, "outer"), rec.watch(*middle, "middle"), rec.watch(*inner, "inner");
    Container* seenTarget = nullptr;
    // This listener sits on the ancestor, so it shows that the target remains the node that was
    // hit while the event travels upwards.
    outer->on(PointerEventType::Down, [&](PointerEvent& e) { seenTarget = e.target; });

    interaction.pointerButton({5, 5}, PointerButton::Left, true);
    EXPECT_EQ(rec.log, "inner:over outer:over inner:down outer:down ");
    EXPECT_EQ(seenTarget, inner.get());

    rec.log.clear();
    // Stopping acts on this one event. The recorder on inner still logs the up, outer does not get
    // it, and the tap is a separate event that bubbles in full.
    inner->on(PointerEventType::Up, [](PointerEvent& e) { e.stopPropagation(); });
    interaction.pointerButton({5, 5}, PointerButton::Left, false);
    EXPECT_EQ(rec.log, "inner:up inner:tap outer:tap ");
}

TEST_F(InteractionTest, CursorFollowsTheNodeUnderThePointer) {
    std::vector<std::string> cursors;
    interaction.setCursorListener([&](const std::string& c) { cursors.push_back(c); });
    auto button = box(0, 0, 10, 10);
    button->setCursor("pointer");
    auto icon = box(2, 2, 4, 4);  // inside the button, no cursor of its own
    button->addChild(icon);
    root->addChild(button);
    interaction.pointerMove({1, 1});
    // The icon covers 2 to 6, so this point hits it instead of the button. The button's cursor
    // still applies, and as the value does not change, the listener is not called again. Three
    // moves therefore give two entries.
    interaction.pointerMove({4, 4});
    interaction.pointerMove({30, 30});
    EXPECT_EQ(cursors, (std::vector<std::string>{"pointer", "default"}));
}

TEST_F(InteractionTest, MasksAndClipsLimitWhereNodesAnswer) {
    auto masked = box(0, 0, 20, 20);
    auto mask = Graphics::create();
    // The mask covers the left half of the 20 x 20 sprite, so x = 5 answers and x = 15 does not.
    mask->beginFill(0xFFFFFF).drawRect(0, 0, 10, 20);
    masked->setMask(mask);
    auto clipped = Container::create();
    // The clip leaves x 30 to 35 of a child that spans 30 to 50, so 32 hits and 40 misses.
    clipped->setClipRect(Rectangle{30, 0, 5, 20});
    clipped->addChild(box(30, 0, 20, 20));
    root->addChild(masked), root->addChild(clipped);
    rec.watch(*masked, "masked"), rec.watch(*clipped->children()[0], "clipped");
    EXPECT_EQ(hitName(5, 5), "masked");
    EXPECT_EQ(hitName(15, 5), "none");
    EXPECT_EQ(hitName(32, 5), "clipped");
    EXPECT_EQ(hitName(40, 5), "none");
}

TEST_F(InteractionTest, NodesOnATiltedGroundAndBillboardsAreHitWhereTheyShow) {
    auto camera = Camera3d::create();
    camera->setPlanes(64, 1, 1000);
    camera->setEuler(std::numbers::pi_v<float> * 0.75f, 0, 0);
    camera->setPosition(32, 32);
    auto tile = Sprite3d::create(blank(16, 16));
    tile->setPosition3d(0, 0, 0);
    tile->setInteractive(true);
    auto post = Sprite3d::create(blank(4, 8));
    post->setBillboard(true);
    post->setAnchor(0.5f, 1);
    post->setPosition3d(-20, 0, 0);
    post->setInteractive(true);
    camera->addChild(tile), camera->addChild(post);
    root->addChild(camera);
    rec.watch(*tile, "tile"), rec.watch(*post, "post");
    // Nothing is drawn in this test, so the transforms are brought up to date by hand before
    // points are projected.
    root->updateTransforms();
    // The points come from the camera's own projection, so the test needs no screen positions
    // worked out by hand. The tile is 16 wide and high: (8, 8) is its middle and (8, 20) is past
    // its edge.
    const Point centre = *camera->project({8, 8, 0}), outside = *camera->project({8, 20, 0});
    const Point foot = *camera->project({-20, 0, 0});
    EXPECT_EQ(hitName(centre.x, centre.y), "tile");
    EXPECT_EQ(hitName(outside.x, outside.y), "none");
    // The anchor (0.5, 1) puts the post's position at the middle of its bottom edge. Screen y
    // grows downwards, so two pixels above the foot is on the post and two below is off it.
    EXPECT_EQ(hitName(foot.x, foot.y - 2), "post");
    EXPECT_EQ(hitName(foot.x, foot.y + 2), "none");
}

}  // namespace
}  // namespace platform::gfx
