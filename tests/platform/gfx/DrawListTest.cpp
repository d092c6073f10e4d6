/*
 * Checks that a renderer which keeps a draw list between frames still shows the current state of
 * the tree. The list depends on Container::structureVersion: changes to structure move that
 * version and force a rebuild, while plain values are read from the nodes through the kept list.
 * The pixel tests change a tree between two frames, or switch between two trees, and probe one
 * point. The last test watches the version itself, with no renderer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SceneFixture.h"
#include "platform/gfx/scene/Text.h"

namespace platform::gfx {
namespace {

using test::nearRgb;
using test::rgbAt;
using test::solidSprite;

constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kGreen = 0x00FF00FF;

// A group holding red at (8, 8) under blue at (12, 12), both 8 x 8: (14, 14)
// shows blue, (9, 9) red, (18, 18) blue alone.
struct Scene {
    std::shared_ptr<Container> group = Container::create();
    std::shared_ptr<Sprite> red = solidSprite(kRed, 8, 8), blue = solidSprite(kBlue, 12, 12);
    Scene() {
        group->addChild(red);
        group->addChild(blue);
    }
};

class DrawListTest : public test::SceneTest {};

// Each change lands between two frames of the same renderer and tree: the first
// frame builds the list, the second must show the change, whether it rebuilds
// the list (structure) or reads the nodes through it (values).
TEST_F(DrawListTest, ChangesBetweenFramesShowInTheNextFrame) {
    struct Case {
        std::string name;
        std::function<void(Scene&)> before, change;
        int x, y;
        std::uint32_t want;
    };
    // The cases with a first step need a different starting state in frame one, such as a hidden
    // sprite that is then shown. The probe at (14, 14) tells which sprite is on top; (18, 18) lies
    // in blue alone, so losing blue there must bare the background.
    const Case cases[] = {
        {"moved", {}, [](Scene& s) { s.blue->setPosition(40, 40); }, 14, 14, 0xFF0000},
        {"tinted", {}, [](Scene& s) { s.blue->setTint(0x000000); }, 14, 14, 0x000000},
        {"alpha back from zero", [](Scene& s) { s.group->setAlpha(0); }, [](Scene& s) { s.group->setAlpha(1); },
         14, 14, 0x0000FF},
        {"added on top", {}, [](Scene& s) { s.group->addChild(solidSprite(kGreen, 12, 12)); }, 14, 14, 0x00FF00},
        {"removed", {}, [](Scene& s) { s.group->removeChild(*s.blue); }, 14, 14, 0xFF0000},
        {"reordered",
         {},
         [](Scene& s) {
             const Container* blue = s.blue.get();
             // Puts blue before everything else, so it is drawn first and red covers it. The
             // second half of the test makes blue compared with itself false, as a sort predicate
             // requires.
             s.group->sortChildren([blue](const Container& a, const Container& b) { return &a == blue && &b != blue; });
         },
         14, 14, 0xFF0000},
        {"z-index", [](Scene& s) { s.group->setSortableChildren(true); }, [](Scene& s) { s.red->setZIndex(1); }, 14,
         14, 0xFF0000},
        {"hidden", {}, [](Scene& s) { s.blue->setVisible(false); }, 14, 14, 0xFF0000},
        {"shown again", [](Scene& s) { s.blue->setVisible(false); }, [](Scene& s) { s.blue->setVisible(true); }, 14,
         14, 0x0000FF},
        {"not renderable", {}, [](Scene& s) { s.blue->setRenderable(false); }, 18, 18, test::kBackground},
        {"clipped", {}, [](Scene& s) { s.group->setClipRect(Rectangle{0, 0, 12, 12}); }, 18, 18, test::kBackground},
        {"masked", {}, [](Scene& s) { s.blue->setMask(s.red); }, 18, 18, test::kBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // Every case gets a new tree while the renderer stays, so a list kept from the previous
        // case must not be reused.
        root = Container::create();
        root->addChild(scene.group);
        // Calling an empty std::function throws, so cases without a first step are skipped here.
        if (c.before) c.before(scene);
        // The pixels are dropped; this frame is drawn to have the list built before the change.
        draw();
        c.change(scene);
        EXPECT_TRUE(nearRgb(rgbAt(draw(), c.x, c.y), c.want));
    }
}

TEST_F(DrawListTest, OneRendererDrawsTwoTreesInTurn) {
    auto other = Container::create();
    root->addChild(solidSprite(kRed, 0, 0, 16));
    other->addChild(solidSprite(kGreen, 0, 0, 16));
    // The structure does not change between these renders, so the version alone cannot tell the
    // trees apart. The second turn shows that coming back to a tree does not pick up the other
    // one's list.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_TRUE(nearRgb(rgbAt(draw(), 4, 4), 0xFF0000));
        renderer->render(*other);
        EXPECT_TRUE(nearRgb(rgbAt(renderer->readPixels(), 4, 4), 0x00FF00));
    }
}

// The draw list is kept while the version stays: values must leave it alone,
// or every frame rebuilds.
TEST(StructureVersion, MovesOnStructureOnly) {
    Scene s;
    auto label = Text::create("a");
    s.group->addChild(label);
    // Setting a value that is already in place belongs here as well: blue is visible, so showing
    // it again must not cost a rebuild.
    const std::pair<const char*, std::function<void()>> values[] = {
        {"position", [&] { s.blue->setPosition(1, 2); }}, {"scale", [&] { s.blue->setScale(2, 2); }},
        {"rotation", [&] { s.blue->setRotation(1); }},    {"alpha", [&] { s.blue->setAlpha(0.5f); }},
        {"tint", [&] { s.blue->setTint(0x123456); }},     {"text", [&] { label->setText("b"); }},
        {"same visibility", [&] { s.blue->setVisible(true); }},
    };
    for (const auto& [name, change] : values) {
        SCOPED_TRACE(name);
        // The version is static, shared by all trees, so it is read afresh right before each
        // change.
        const auto before = Container::structureVersion();
        change();
        EXPECT_EQ(Container::structureVersion(), before);
    }
    // These run in turn on the same nodes and each must be a real change. Hiding blue counts
    // because the value cases left it visible.
    const std::pair<const char*, std::function<void()>> structure[] = {
        {"add", [&] { s.group->addChild(Container::create()); }}, {"remove", [&] { s.group->removeChild(*s.red); }},
        {"visibility", [&] { s.blue->setVisible(false); }},      {"renderable", [&] { s.blue->setRenderable(false); }},
        {"mask", [&] { s.group->setMask(s.blue); }},             {"clip", [&] { s.group->setClipRect(Rectangle{0, 0, 1, 1}); }},
    };
    for (const auto& [name, change] : structure) {
        SCOPED_TRACE(name);
        const auto before = Container::structureVersion();
        change();
        // Only a difference is asked for, so one change may move the version by more than one
        // step.
        EXPECT_NE(Container::structureVersion(), before);
    }
}

}  // namespace
}  // namespace platform::gfx
