/*
 * Checks how EventDispatcher turns pointer, wheel and touch input into events on nodes, and which
 * input it keeps from the game. Boxes at known places are hit by coordinates; the watched nodes
 * write each event to the log, whose order is part of what is checked. Hover, the pressed node and
 * the consumed result carry over from one call to the next, so the steps within a test build on
 * each other. Changes to the tree under a resting pointer take effect at refresh. The last test
 * sends an event by EventPath alone, with no document.
 */
#include "EventsFixture.h"

#include "platform/ui/events/EventPath.h"

namespace platform::ui {
namespace {

using PointerEvents = EventsFixture;

// A braced list held by auto is an initializer_list, the type `watch` takes. At namespace scope
// the array behind it lives as long as the program.
constexpr auto kHoverTypes = {EventType::PointerOver, EventType::PointerOut, EventType::PointerEnter,
                              EventType::PointerLeave};

// outer (0,0 200x200) holds a (10,10 50x50) and b (100,10 50x50); c stands alone.
TEST_F(PointerEvents, OverOutEnterLeaveFollowThePointerAcrossNestedNodes) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    auto a = box(*outer, "a", 10, 10, 50, 50);
    auto b = box(*outer, "b", 100, 10, 50, 50);
    auto c = box(doc.root(), "c", 300, 0, 50, 50);
    for (Node* n : {outer.get(), a.get(), b.get(), c.get()}) watch(*n, kHoverTypes);

    events.pointerMove(20, 20);
    // Over goes to the innermost node and bubbles up, as "outer@a" shows. Enter does not bubble:
    // each node newly under the pointer gets its own, from the outside in.
    EXPECT_EQ(takeLog(), (Log{"mouseover a>null", "mouseover outer@a>null", "mouseenter outer", "mouseenter a"}));
    events.pointerMove(25, 20);
    EXPECT_EQ(takeLog(), Log{});
    // Moving from a to b stays within outer, so outer sees the bubbling out and over events but
    // gets no leave or enter.
    events.pointerMove(110, 20);
    EXPECT_EQ(takeLog(), (Log{"mouseout a>b", "mouseout outer@a>b", "mouseleave a>b", "mouseover b>a",
                              "mouseover outer@b>a", "mouseenter b>a"}));
    events.pointerMove(150, 150);  // from b to its parent: outer is not left
    EXPECT_EQ(takeLog(), (Log{"mouseout b>outer", "mouseout outer@b>outer", "mouseleave b>outer", "mouseover outer>b"}));
    events.pointerMove(310, 10);
    // The root holds both outer and c, yet neither leave nor enter names it as the other node:
    // they name the innermost nodes on each side.
    EXPECT_EQ(takeLog(), (Log{"mouseout outer>c", "mouseleave outer>c", "mouseover c>outer", "mouseenter c>outer"}));

    EXPECT_TRUE(c->state() & Node::kHover);
    EXPECT_FALSE(outer->state() & Node::kHover);
    events.pointerMove(110, 20);
    EXPECT_TRUE(b->state() & Node::kHover);
    EXPECT_TRUE(outer->state() & Node::kHover) << "ancestors are hovered too";
    EXPECT_FALSE(c->state() & Node::kHover);
}

// The fixture's click sends a press and a release; the pairs below send them apart to place them
// on different nodes.
TEST_F(PointerEvents, ClickNeedsPressAndReleaseOnTheSameNodeOrGoesToTheirCommonAncestor) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    auto a = box(*outer, "a", 10, 10, 50, 50);
    auto b = box(*outer, "b", 100, 10, 50, 50);
    for (Node* n : {outer.get(), a.get(), b.get()}) watch(*n, {EventType::Click});
    watch(*a, {EventType::PointerDown, EventType::PointerUp});

    click(20, 20);
    EXPECT_EQ(takeLog(), (Log{"mousedown a", "mouseup a", "click a", "click outer@a"}));

    events.pointerButton(20, 20, platform::PointerButton::Left, true);
    events.pointerButton(110, 20, platform::PointerButton::Left, false);
    // The click goes to outer itself, the nearest node holding both a and b. The release did reach
    // b, but b is not watched for it, nor is outer.
    EXPECT_EQ(takeLog(), (Log{"mousedown a", "click outer"}));

    events.pointerButton(20, 20, platform::PointerButton::Right, true);
    events.pointerButton(20, 20, platform::PointerButton::Right, false);
    EXPECT_EQ(takeLog(), (Log{"mousedown a", "mouseup a"})) << "only the left button clicks";
}

// Both listeners sit on the same node: stopping propagation ends the climb to the parents but not
// the rest of the current node's list.
TEST_F(PointerEvents, BubblingStopsWhereAListenerStopsPropagation) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    auto a = box(*outer, "a", 10, 10, 50, 50);
    watch(doc.root(), {EventType::PointerDown});
    watch(*outer, {EventType::PointerDown});
    a->addEventListener(EventType::PointerDown, [](Event& e) { e.stopPropagation(); });
    a->addEventListener(EventType::PointerDown, [this](Event&) { log.push_back("second listener of a"); });
    events.pointerButton(20, 20, platform::PointerButton::Left, true);
    EXPECT_EQ(takeLog(), Log{"second listener of a"}) << "the node's own listeners still all run";
    events.pointerButton(150, 150, platform::PointerButton::Left, true);
    EXPECT_EQ(takeLog(), (Log{"mousedown outer", "mousedown root@outer"}));
}

TEST_F(PointerEvents, PointerEventsNoneLetsTheNodeBelowTakeThePointer) {
    auto below = box(doc.root(), "below", 0, 0, 100, 100);
    auto above = box(doc.root(), "above", 0, 0, 100, 100);
    auto inside = box(*above, "inside", 50, 50, 20, 20);
    above->addClass("none");
    inside->setStyle("pointer-events", "auto");  // the property inherits: a child takes the pointer back
    watch(*below, {EventType::Click});
    watch(*inside, {EventType::Click});
    watch(doc.root(), {EventType::Click});
    click(10, 10);
    EXPECT_EQ(takeLog(), (Log{"click below", "click root@below"}));
    click(55, 55);
    // The parent chain, not the stacking, decides where the click bubbles: it passes `above` and
    // reaches the root, while `below`, which lies under the same point, hears nothing.
    EXPECT_EQ(takeLog(), (Log{"click inside", "click root@inside"}));
}

TEST_F(PointerEvents, ConsumedOnlyOverNodesOrWhileAnOverlayPressIsHeld) {
    auto window = box(doc.root(), "window", 0, 0, 100, 100);
    auto text = box(*window, "text", 10, 10, 30, 30);
    text->addClass("none");
    using B = platform::PointerButton;
    struct Case {
        const char* name;
        std::function<bool()> input;
        bool consumed;
    };
    // The cases run as one sequence and must keep their order. A press decides who owns the drag:
    // one begun over nothing stays with the game through its move and release over the window, and
    // one begun on the window stays with the overlay even outside it.
    const Case cases[] = {
        {"move over a window", [&] { return events.pointerMove(50, 50); }, true},
        {"move over a transparent child of it", [&] { return events.pointerMove(20, 20); }, true},
        {"move over nothing", [&] { return events.pointerMove(300, 200); }, false},
        {"press over nothing", [&] { return events.pointerButton(300, 200, B::Left, true); }, false},
        {"the game's drag crosses a window", [&] { return events.pointerMove(50, 50); }, false},
        {"and ends over it", [&] { return events.pointerButton(50, 50, B::Left, false); }, false},
        {"press on a window", [&] { return events.pointerButton(50, 50, B::Left, true); }, true},
        {"its drag leaves the window", [&] { return events.pointerMove(300, 200); }, true},
        {"and ends outside", [&] { return events.pointerButton(300, 200, B::Left, false); }, true},
        {"wheel over nothing", [&] { return events.wheel(0, 1); }, false},
        {"wheel over a window", [&] { events.pointerMove(50, 50); return events.wheel(0, 1); }, true},
        {"key with nothing focused", [&] { return keyDown("w"); }, false},
        {"text with nothing focused", [&] { return events.textInput("w"); }, false},
        {"outside the viewport", [&] { return events.pointerMove(-5, 500); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.input(), c.consumed);
    }
}

TEST_F(PointerEvents, PageListenersKeepGettingMovesWhileTheButtonIsHeld) {
    auto handle = box(doc.root(), "handle", 0, 0, 50, 50);
    std::vector<float> moves;
    handle->addEventListener(EventType::PointerDown, [&](Event&) {
        // The id is known only once the listener is added, and the release listener, which needs
        // it, is a separate copy. Sharing it through a pointer lets both see the value.
        auto move = std::make_shared<ListenerId>();
        *move = doc.root().addEventListener(EventType::PointerMove, [&](Event& e) { moves.push_back(e.movementX); });
        doc.root().addEventListener(EventType::PointerUp, [this, move](Event&) { doc.root().removeEventListener(*move); });
    });
    events.pointerMove(10, 10);
    events.pointerButton(10, 10, platform::PointerButton::Left, true);
    events.pointerMove(30, 10);
    events.pointerMove(250, 10);  // far outside the handle
    events.pointerButton(250, 10, platform::PointerButton::Left, false);
    events.pointerMove(260, 10);
    // The steps are 30 - 10 = 20 and 250 - 30 = 220. The move before the press came too early for
    // the listener and the one to 260 too late.
    EXPECT_EQ(moves, (std::vector<float>{20.f, 220.f}));

    // Losing the window mid-drag: its release never comes, the page hears one anyway.
    moves.clear();
    events.pointerButton(10, 10, platform::PointerButton::Left, true);
    // Losing the window focus ends the press as a release would, so the page's release listener
    // runs and takes its move listener off.
    events.windowFocus(false);
    EXPECT_FALSE(events.pointerMove(300, 10)) << "no press is held any more";
    // The move to x = 300 would have been recorded here if the listener were still in place.
    EXPECT_EQ(moves, std::vector<float>{});
}

TEST_F(PointerEvents, AListenerThatRemovesItsOwnNodeBreaksNothing) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    auto a = box(*outer, "a", 10, 10, 50, 50);
    watch(*outer, {EventType::Click, EventType::PointerOver});
    // Gives up the tree's reference and the test's own, so during the rest of the dispatch only
    // the event path keeps the node alive.
    a->addEventListener(EventType::Click, [&](Event&) { a->remove(); a.reset(); });
    click(20, 20);
    // The click still climbs to outer and names a as its target, though a has left the tree by
    // then. The over event comes first because a press updates the hover even without a move.
    EXPECT_EQ(takeLog(), (Log{"mouseover outer@a>null", "click outer@a"})) << "the path was fixed before";
    events.refresh();
    EXPECT_EQ(takeLog(), (Log{"mouseover outer>null"})) << "the hover falls to what is under the pointer now";
    EXPECT_TRUE(outer->state() & Node::kHover);

    // A node removed between press and release gets no click, nor does anyone.
    auto b = box(*outer, "b", 100, 10, 50, 50);
    events.pointerButton(110, 20, platform::PointerButton::Left, true);
    // Outer was hovered after the refresh above, so it is the related node; the entry itself is
    // b's over event bubbling up.
    EXPECT_EQ(takeLog(), Log{"mouseover outer@b>outer"});
    b->remove();
    // Outer held the pressed node and is under the release, but the common-ancestor rule does not
    // apply to a node that has left the tree.
    events.pointerButton(110, 20, platform::PointerButton::Left, false);
    events.refresh();
    EXPECT_EQ(takeLog(), Log{"mouseover outer>null"}) << "no click; the removed node gets no mouseout";
    // The test still holds b, so its flags can be read: removal must clear both the hover and the
    // pressed state.
    EXPECT_FALSE(b->state() & (Node::kHover | Node::kActive));
}

TEST_F(PointerEvents, HoverLeavesANodeHiddenOrMadeTransparentUnderAStillPointer) {
    for (auto change : {std::pair{"display", "none"}, std::pair{"pointer-events", "none"}}) {
        SCOPED_TRACE(change.first);
        auto below = box(doc.root(), "below", 0, 0, 100, 100);
        // Added after `below` and at the same corner, so it lies on top at (10,10) and takes the
        // pointer first.
        auto popup = box(doc.root(), "popup", 0, 0, 50, 50);
        watch(*popup, {EventType::PointerLeave});
        events.pointerMove(10, 10);
        ASSERT_EQ(events.hovered(), popup.get());
        popup->setStyle(change.first, change.second);
        // The pointer has not moved, so it is this call that looks again at what lies under it and
        // sends the leave.
        events.refresh();
        EXPECT_EQ(events.hovered(), below.get());
        EXPECT_FALSE(popup->state() & Node::kHover);
        EXPECT_EQ(takeLog(), Log{"mouseleave popup>below"});
        below->remove();
        popup->remove();
        // Lets the dispatcher drop its hover on the removed boxes before the second pass builds
        // new ones.
        events.refresh();
    }
}

TEST_F(PointerEvents, PressedChainIsActiveUntilRelease) {
    auto outer = box(doc.root(), "outer", 0, 0, 200, 200);
    auto a = box(*outer, "a", 10, 10, 50, 50);
    events.pointerButton(20, 20, platform::PointerButton::Left, true);
    EXPECT_TRUE(a->state() & Node::kActive);
    // The state covers the pressed node and its ancestors, so a rule for an active parent matches
    // as well.
    EXPECT_TRUE(outer->state() & Node::kActive);
    events.pointerMove(150, 150);
    EXPECT_TRUE(a->state() & Node::kActive) << "stays active while held, as pages do";
    // The release happens over outer alone, yet it clears the whole chain that the press had
    // marked.
    events.pointerButton(150, 150, platform::PointerButton::Left, false);
    EXPECT_FALSE(a->state() & Node::kActive);
    EXPECT_FALSE(outer->state() & Node::kActive);
}

TEST_F(PointerEvents, DisabledButtonsGetNoPressOrClick) {
    auto button = box(doc.root(), "button", 0, 0, 100, 50, "button");
    button->setAttribute("disabled", "");
    watch(*button, {EventType::PointerDown, EventType::Click, EventType::PointerOver});
    // The press and release are consumed although no listener hears of them: a disabled button
    // still covers the game. Hover events go on as usual, as the log shows.
    EXPECT_TRUE(click(10, 10));
    EXPECT_EQ(takeLog(), Log{"mouseover button>null"});
}

TEST_F(PointerEvents, CursorIsTheHoveredNodesAndEmptyOverThePage) {
    auto link = box(doc.root(), "link", 0, 0, 50, 50);
    link->setStyle("cursor", "pointer");
    auto plain = box(doc.root(), "plain", 100, 0, 50, 50);
    auto field = box(doc.root(), "field", 200, 0, 50, 50, "input");
    std::vector<std::string> shown;
    events.setCursorListener([&](const std::string& c) { shown.push_back(c); });
    // Five moves give four calls: the second stays on the link and its cursor is unchanged, so
    // nothing is reported. The plain box gives "default", the input gives "text" without any
    // style, and the bare page gives an empty string.
    for (float x : {10.f, 20.f, 110.f, 210.f, 350.f}) events.pointerMove(x, 10);
    EXPECT_EQ(shown, (std::vector<std::string>{"pointer", "default", "text", ""}));
}

TEST_F(PointerEvents, TapMakesTouchAndThenMouseEvents) {
    auto a = box(doc.root(), "a", 0, 0, 100, 100);
    watch(*a, {EventType::TouchStart, EventType::TouchMove, EventType::TouchEnd, EventType::PointerDown, EventType::Click});
    using P = platform::TouchPhase;
    EXPECT_TRUE(events.touch({1, 10, 10, P::Down}));
    // A drift of 2 px still counts as a tap. The mouse events follow only after the touch has
    // ended.
    EXPECT_TRUE(events.touch({1, 12, 10, P::Move}));
    EXPECT_TRUE(events.touch({1, 12, 10, P::Up}));
    EXPECT_EQ(takeLog(), (Log{"touchstart a", "touchmove a", "touchend a", "mousedown a", "click a"}));

    // A swipe is no tap; it stays on the node it began on.
    events.touch({2, 10, 10, P::Down});
    // 190 px is too far for a tap, so no mouse events follow. The point is outside the box, which
    // ends at 100, but the touch still belongs to the node it started on.
    events.touch({2, 200, 10, P::Move});
    EXPECT_TRUE(events.touch({2, 200, 10, P::Up}));
    EXPECT_EQ(takeLog(), (Log{"touchstart a", "touchmove a", "touchend a"}));

    // Cancelling the touch start cancels the mouse events.
    a->addEventListener(EventType::TouchStart, [](Event& e) { e.preventDefault(); });
    events.touch({3, 10, 10, P::Down});
    events.touch({3, 10, 10, P::Up});
    // The touch events themselves still arrive; only the press and click made from them are
    // missing.
    EXPECT_EQ(takeLog(), (Log{"touchstart a", "touchend a"}));
    EXPECT_FALSE(events.touch({4, 300, 200, P::Down})) << "a touch on the page is the game's";
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// Widgets send events to nodes they detached (a tooltip's target that left the page).
TEST(EventPathOutsideTheDocument, DetachedSubtreesStillBubbleToTheirTop) {
    auto top = Node::create();
    auto child = Node::create();
    // Kept only to compare addresses: `child` is already empty when the listener on `top` runs.
    Node* const childNode = child.get();
    top->appendChild(child);
    std::vector<std::string> seen;
    top->addEventListener(EventType::PointerOut, [&](Event& e) { seen.push_back(e.target == childNode ? "top@child" : "?"); });
    child->addEventListener(EventType::PointerOut, [&](Event&) {
        seen.push_back("child");
        child->remove();  // its own removal mid-event: the path holds it
        child.reset();
    });
    // Only the type is set here; the dispatch fills in the target, which the listener on `top`
    // reads.
    Event e;
    e.type = EventType::PointerOut;
    EXPECT_TRUE(EventPath::dispatch(*top->children()[0], e));
    // The event reaches `top` even though the child removed itself on the way, so the route was
    // settled before the first listener ran.
    EXPECT_EQ(seen, (std::vector<std::string>{"child", "top@child"}));
}

}  // namespace
}  // namespace platform::ui
