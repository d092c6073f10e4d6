/*
 * Checks scrolling from bar geometry to input handling. Some tests lay out a scroller with
 * doc.update() and read the geometry that ScrollBars computes for it; the others send wheel, key,
 * pointer or touch input through the fixture's events object and read the scroll offsets back.
 * Where event order matters, watch() records events and takeLog() returns them and empties the
 * log, so it is also called just to discard entries before the next step. Expected numbers follow
 * from the 100 px boxes and their content sizes.
 */
#include "EventsFixture.h"

#include "platform/ui/ScrollBars.h"

namespace platform::ui {
namespace {

class Scrolling : public EventsFixture {
protected:
    // A 100 x 100 scroller at (0, 0) holding content 100 x `contentHeight`.
    std::shared_ptr<Node> scroller(Node& parent, const std::string& id, float contentHeight, const char* overflow = "auto") {
        auto s = box(parent, id, 0, 0, 100, 100);
        s->setStyle("overflow", overflow);
        box(*s, id + "-content", 0, 0, 100, contentHeight);
        return s;
    }
};

TEST_F(Scrolling, BarsFollowOverflowContentAndOffset) {
    auto s = scroller(doc.root(), "s", 400);
    doc.update();
    ScrollBars bars;
    auto v = bars.vertical(*s);
    ASSERT_TRUE(v);
    EXPECT_FALSE(bars.horizontal(*s));
    // The bar lies along the right edge: 100 - 92 leaves 8 px for its default width.
    EXPECT_EQ(v->track.x, 92.f);
    EXPECT_EQ(v->track.height, 100.f);
    EXPECT_EQ(v->thumb.height, 25.f) << "a quarter of the content is visible";
    EXPECT_EQ(v->maxScroll, 300.f);
    s->setScroll(0, 150);
    doc.update();
    // The thumb can travel 100 - 25 = 75 px, so half of the 300 px scroll range puts it at 150 /
    // 300 * 75 = 37.5. offsetForThumbAt is the inverse: thumb position 75 maps back to 300.
    EXPECT_EQ(bars.vertical(*s)->thumb.y, 37.5f);
    EXPECT_EQ(bars.vertical(*s)->offsetForThumbAt(75.f), 300.f);
    EXPECT_EQ(bars.vertical(*s)->offsetForThumbAt(-20.f), 0.f) << "clamped";

    struct Case {
        const char* name;
        float content;
        const char* overflow;
        bool bar;
    };
    for (const Case& c : {Case{"fits", 100, "auto", false}, Case{"hidden scrolls only by program", 400, "hidden", false},
                          Case{"scroll always shows one", 50, "scroll", true}}) {
        SCOPED_TRACE(c.name);
        auto other = scroller(doc.root(), "other", c.content, c.overflow);
        doc.update();
        EXPECT_EQ(bars.vertical(*other).has_value(), c.bar);
        if (c.bar) {
            // 50 px of content in a 100 px box leaves nothing to scroll, so the thumb fills the
            // track.
            EXPECT_EQ(bars.vertical(*other)->thumb.height, bars.vertical(*other)->track.height);
        }
        // The id "other" is reused by each case, so this node leaves the tree before the next is
        // built.
        other->remove();
    }

    auto both = scroller(doc.root(), "both", 400);
    // Content 300 px wide overflows sideways too, so both bars appear and each gives up 10 px of
    // its 100 px track to the corner.
    both->children()[0]->setStyle("width", "300px");
    bars.setStyle({.width = 10.f});
    doc.update();
    EXPECT_EQ(bars.vertical(*both)->track.height, 90.f) << "the corner belongs to neither bar";
    EXPECT_EQ(bars.horizontal(*both)->track.y, 90.f);
    EXPECT_EQ(bars.horizontal(*both)->track.width, 90.f);
}

TEST_F(Scrolling, ARightToLeftBoxKeepsItsVerticalBarOnTheLeft) {
    auto s = scroller(doc.root(), "s", 400);
    s->children()[0]->setStyle("width", "300px");
    s->setStyle("direction", "rtl");
    ScrollBars bars({.width = 10.f});
    doc.update();
    // With the vertical bar on x 0 to 10, the horizontal track starts at 10 and still measures 100
    // - 10 = 90.
    EXPECT_EQ(bars.vertical(*s)->track.x, 0.f);
    EXPECT_EQ(bars.vertical(*s)->track.height, 90.f);
    EXPECT_EQ(bars.horizontal(*s)->track.x, 10.f) << "the corner is bottom left";
    EXPECT_EQ(bars.horizontal(*s)->track.width, 90.f);
}

TEST_F(Scrolling, WheelScrollsTheNearestNodeThatCanStillMoveThatWay) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    outer->setStyle("overflow", "auto");
    box(*outer, "tall", 0, 0, 200, 500);
    // The inner box can scroll 160 - 100 = 60 px and the outer one 500 - 200 = 300 px. One wheel
    // line moves 40 px, so the inner box reaches its end on the second line.
    auto inner = scroller(*outer, "inner", 160);
    watch(*inner, {EventType::Scroll});
    watch(*outer, {EventType::Scroll, EventType::Wheel});
    events.pointerMove(50, 50);

    EXPECT_TRUE(events.wheel(0, 1));
    EXPECT_EQ(inner->scrollTop(), 40.f);
    // The wheel event is dispatched before anything scrolls, which is what lets a listener cancel
    // it.
    EXPECT_EQ(takeLog(), (Log{"wheel outer@inner-content", "scroll inner"}));
    events.wheel(0, 1);
    EXPECT_EQ(inner->scrollTop(), 60.f) << "clamped at the end";
    takeLog();
    events.wheel(0, 2);
    EXPECT_EQ(inner->scrollTop(), 60.f);
    // Two lines give exactly 80 px. The 20 px that the previous wheel could not use on the inner
    // box were therefore not handed to the outer one.
    EXPECT_EQ(outer->scrollTop(), 80.f) << "an inner list at its end passes the wheel on";
    EXPECT_EQ(takeLog(), (Log{"wheel outer@inner-content", "scroll outer"}));
    // After the outer box scrolled by 80 the inner one covers y -80 to 20, so the pointer has to
    // move to y 10 to be over it.
    events.pointerMove(50, 10);  // the inner list moved up with the outer one
    events.wheel(0, -10, WheelUnit::Pixels);
    EXPECT_EQ(inner->scrollTop(), 50.f) << "upwards the inner one moves first again";
    EXPECT_EQ(outer->scrollTop(), 80.f);

    // The listener sits on the outer node, yet cancelling there also stops the inner box, which
    // had room to scroll.
    outer->addEventListener(EventType::Wheel, [](Event& e) { e.preventDefault(); });
    events.wheel(0, 1);
    EXPECT_EQ(inner->scrollTop(), 50.f) << "a cancelled wheel scrolls nothing";
}

TEST_F(Scrolling, ShiftTurnsTheWheelSideways) {
    auto s = box(doc.root(), "s", 0, 0, 100, 100);
    s->setStyle("overflow", "auto");
    box(*s, "wide", 0, 0, 300, 50);
    events.pointerMove(50, 50);
    platform::KeyEvent shift{.key = "Shift", .code = "ShiftLeft", .down = true, .shift = true};
    // The wheel call carries no modifiers; the shift state comes from this earlier key event.
    events.key(shift);
    events.wheel(0, 1);
    EXPECT_EQ(s->scrollLeft(), 40.f);
    EXPECT_EQ(s->scrollTop(), 0.f);
}

TEST_F(Scrolling, DraggingTheThumbAndPressingTheTrack) {
    auto s = scroller(doc.root(), "s", 400);
    watch(*s, {EventType::PointerDown, EventType::Click});
    // The thumb is 25 px long over a 100 px track: 75 px of travel for 300 px of content.
    EXPECT_TRUE(events.pointerButton(95, 10, platform::PointerButton::Left, true));
    // The pointer moves 25 px from the press point: 25 / 75 * 300 = 100.
    EXPECT_TRUE(events.pointerMove(95, 35));
    EXPECT_EQ(s->scrollTop(), 100.f);
    events.pointerMove(300, 290);  // far past the end, and off the node
    EXPECT_EQ(s->scrollTop(), 300.f);
    EXPECT_TRUE(events.pointerButton(300, 290, platform::PointerButton::Left, false));
    EXPECT_EQ(takeLog(), Log{}) << "the bar takes its presses; the node sees none";

    doc.update();  // the thumb is now at the bottom: press above it pages up
    events.pointerButton(95, 5, platform::PointerButton::Left, true);
    events.pointerButton(95, 5, platform::PointerButton::Left, false);
    // A press on the track moves by 87.5 px, seven eighths of the 100 px view, which keeps some of
    // the old content visible.
    EXPECT_EQ(s->scrollTop(), 300.f - 87.5f);
    events.pointerMove(400, 0);
    EXPECT_EQ(s->scrollTop(), 300.f - 87.5f) << "released: moves no longer drag";
}

TEST_F(Scrolling, HoverFollowsContentThatScrolledUnderAStillPointer) {
    // The helper's own content is 0 px tall here; the two 100 px boxes below supply the 200 px of
    // content.
    auto s = scroller(doc.root(), "s", 0);
    auto first = box(*s, "first", 0, 0, 80, 100);
    auto second = box(*s, "second", 0, 100, 80, 100);
    events.pointerMove(10, 10);
    EXPECT_EQ(events.hovered(), first.get());
    // Scrolling by 100 px, the full range, brings the second box under the pointer at (10, 10).
    // refresh() then updates the hover without a pointer move.
    events.wheel(0, 100, WheelUnit::Pixels);
    events.refresh();
    EXPECT_EQ(events.hovered(), second.get());
    EXPECT_TRUE(second->state() & Node::kHover);
    EXPECT_FALSE(first->state() & Node::kHover);
}

TEST_F(Scrolling, FingerDragsPanAList) {
    auto s = scroller(doc.root(), "s", 400);
    using P = platform::TouchPhase;
    events.touch({1, 50, 80, P::Down});
    events.touch({1, 50, 60, P::Move});
    events.touch({1, 50, 30, P::Move});
    events.touch({1, 50, 30, P::Up});
    // The offset is the whole distance from the first touch, 80 - 30 = 50, so the part spent
    // passing the tap distance is not lost.
    EXPECT_EQ(s->scrollTop(), 50.f) << "once past the tap distance the list follows the finger";
}

}  // namespace
}  // namespace platform::ui
