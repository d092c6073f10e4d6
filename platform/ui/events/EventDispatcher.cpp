/*
 * Turns platform input into page events on the document's nodes and tells the caller whether the
 * overlay consumed each one. handle() picks a route by input type; the pointer, wheel and touch
 * routes hit-test an updated document, dispatch along the node path and then run a default action
 * such as focusing, clicking or scrolling unless a listener prevented it. Presses, held buttons
 * and modifiers are remembered between inputs, because a release, a click or a drag depends on
 * where it began. Changes that move content under a still pointer only mark the hover stale, and
 * refresh() then catches up.
 */
#include "platform/ui/events/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/events/EventPath.h"
#include "platform/ui/events/NodeRoles.h"

namespace platform::ui {
namespace {

// The mask follows the DOM's MouseEvent.buttons, where right is 2 and middle 4, so left and right
// held together give 3. Other buttons give 0 and leave the mask as it is.
unsigned buttonBit(platform::PointerButton b) {
    switch (b) {
        case platform::PointerButton::Left: return 1;
        case platform::PointerButton::Right: return 2;
        case platform::PointerButton::Middle: return 4;
        default: return 0;
    }
}

// Looks at the node and its ancestors, so text inside a disabled button counts as disabled too.
bool insideDisabledControl(const Node* n) {
    for (; n; n = n->parent())
        if (NodeRoles::disabledControl(*n)) return true;
    return false;
}

// The nearest node that holds both; null when they share no tree.
Node* commonAncestor(Node* a, Node* b) {
    // Ancestors of `a` are tried nearest first, so the first one also found above `b` is the
    // deepest shared node. When a == b that is the node itself.
    for (Node* x = a; x; x = x->parent())
        for (Node* y = b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

bool isButton(const Node& n) {
    if (n.tag() == "button") return true;
    const std::string* type = n.attribute("type");
    return n.tag() == "input" && type && (*type == "button" || *type == "submit" || *type == "reset");
}

}  // namespace

EventDispatcher::EventDispatcher(Document& document, ScrollBars bars)
    : document_(document), bars_(bars), focus_(document) {}

EventDispatcher::~EventDispatcher() = default;

bool EventDispatcher::handle(const platform::InputEvent& input) {
    // An input type without a branch counts as not consumed, and so does a focus change.
    return std::visit(
        [this](const auto& e) -> bool {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, platform::PointerMove>) return pointerMove(e.x, e.y);
            else if constexpr (std::is_same_v<T, platform::PointerButtonEvent>) return pointerButton(e.x, e.y, e.button, e.down);
            else if constexpr (std::is_same_v<T, platform::WheelEvent>) return wheel(e.dx, e.dy, WheelUnit::Lines);
            else if constexpr (std::is_same_v<T, platform::KeyEvent>) return key(e);
            else if constexpr (std::is_same_v<T, platform::TextInput>) return textInput(e.text);
            else if constexpr (std::is_same_v<T, platform::TouchEvent>) return touch(e);
            else if constexpr (std::is_same_v<T, platform::FocusEvent>) {
                windowFocus(e.gained);
                return false;
            } else return false;
        },
        input);
}

Node* EventDispatcher::hitTarget(float x, float y) {
    // Updating first makes the hit test use current boxes. The result is never null: the root
    // stands for "no overlay node here", which callers test by comparing with it.
    document_.update();
    Node* hit = document_.nodeAt(x, y);
    return hit ? hit : &document_.root();
}

Event EventDispatcher::pointerEvent(EventType type, float x, float y) const {
    Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    // press() and release() change the mask before building their event, so a PointerDown includes
    // its own button and a PointerUp no longer does. The modifiers are those of the last key
    // event.
    e.buttons = buttons_;
    e.shift = shift_;
    e.ctrl = ctrl_;
    e.alt = alt_;
    e.meta = meta_;
    return e;
}

bool EventDispatcher::consumedPointer(const Node* target) const {
    // Held presses outrank the node under the pointer. A drag begun on a panel stays consumed over
    // the root, and one begun on the root stays unconsumed over a panel; a single press from the
    // root decides for all held buttons.
    bool overlayPress = false;
    for (const auto& p : presses_) {
        if (!p) continue;
        if (!p->overlay) return false;  // the game's drag keeps its pointer
        overlayPress = true;
    }
    return overlayPress || (target && target != &document_.root());
}

bool EventDispatcher::pointerMove(float x, float y) {
    Event base = pointerEvent(EventType::PointerMove, x, y);
    // The first move has no earlier position to subtract, so its movement is left unset. After
    // that, going from x 100 to 130 gives movementX 30.
    if (pointerKnown_) {
        base.movementX = x - pointerX_;
        base.movementY = y - pointerY_;
    }
    pointerX_ = x;
    pointerY_ = y;
    pointerKnown_ = true;
    // A scroll bar drag takes the whole move: no hover change, no PointerMove and no cursor update
    // until it is released.
    if (scroll_.dragging()) {
        scroll_.dragTo(x, y);
        return true;
    }
    Node* target = hitTarget(x, y);
    // Taken before the hover changes, whose listeners may alter the tree, so the move follows the
    // path found by the hit test.
    auto keep = EventPath::chain(*target);
    hover_.moveTo(target, base);
    EventPath::dispatch(keep, base);
    // Listeners may have removed the target; the next hit test is then the truth.
    updateCursor(NodeRoles::inDocument(*target, document_) ? target : hitTarget(x, y), x, y);
    return consumedPointer(target);
}

bool EventDispatcher::pointerButton(float x, float y, platform::PointerButton button, bool down) {
    // A button event at a new position is preceded by a move there, so hover and cursor are
    // current before the press or release is heard.
    if (!pointerKnown_ || x != pointerX_ || y != pointerY_) pointerMove(x, y);
    Node* target = hitTarget(x, y);
    // Must return before press() and release(), which use the button's value as an index into
    // presses_.
    if (button == platform::PointerButton::Other) return consumedPointer(target);
    if (down) {
        press(target, x, y, button);
        return consumedPointer(target);
    }
    return release(target, x, y, button);
}

void EventDispatcher::press(Node* target, float x, float y, platform::PointerButton button) {
    const auto index = static_cast<std::size_t>(button);
    const bool overlay = target != &document_.root();
    buttons_ |= buttonBit(button);
    // A press taken by a scroll bar sends no PointerDown and changes neither focus nor active
    // state. It is still recorded, so release() knows to end the bar drag.
    if (button == platform::PointerButton::Left && scroll_.press(target, x, y)) {
        presses_[index] = Press{EventPath::shared(*target), true, true};
        hoverStale_ = true;
        return;
    }
    // Recorded before the disabled check, so a press on a disabled control still holds the pointer
    // for the overlay until its release.
    presses_[index] = Press{EventPath::shared(*target), overlay, false};
    if (insideDisabledControl(target)) return;
    auto keep = EventPath::chain(*target);
    if (button == platform::PointerButton::Left) setActive(target);
    Event e = pointerEvent(EventType::PointerDown, x, y);
    e.button = static_cast<MouseButton>(button);
    // Focusing is the press's default action: a listener may keep the focus where it is.
    if (EventPath::dispatch(keep, e)) focusFromPress(target);
}

bool EventDispatcher::release(Node* target, float x, float y, platform::PointerButton button) {
    const auto index = static_cast<std::size_t>(button);
    buttons_ &= ~buttonBit(button);
    // Emptied before any listener runs. No press is found if the button went down before a loss of
    // window focus, and the node under the pointer then decides consumption.
    std::optional<Press> pressed = std::exchange(presses_[index], std::nullopt);
    if (pressed && pressed->bar) {
        scroll_.release();
        hoverStale_ = true;  // hover and cursor catch up with where the drag ended
        return true;
    }
    // Consumption follows where the press began: down on a panel and up over the root is still the
    // overlay's.
    const bool consumed = pressed ? pressed->overlay : consumedPointer(target);
    if (button == platform::PointerButton::Left) clearActive();
    if (insideDisabledControl(target)) return consumed;
    auto keep = EventPath::chain(*target);
    Event e = pointerEvent(EventType::PointerUp, x, y);
    e.button = static_cast<MouseButton>(button);
    EventPath::dispatch(keep, e);
    // Locked only after the PointerUp listeners ran, so a node they destroyed yields null and no
    // click.
    auto pressedNode = pressed ? pressed->target.lock() : nullptr;
    if (button == platform::PointerButton::Left && pressedNode) click(pressedNode.get(), target, x, y);
    return consumed;
}

// Pages click the pressed node when the release is on it too, else the
// nearest node holding both; a node removed meanwhile gets no click.
void EventDispatcher::click(Node* pressed, Node* released, float x, float y) {
    if (!NodeRoles::inDocument(*pressed, document_) || !NodeRoles::inDocument(*released, document_)) return;
    // Pressing a button's label and releasing on its icon clicks the button, their nearest shared
    // node.
    Node* target = commonAncestor(pressed, released);
    if (!target || insideDisabledControl(target)) return;
    Event e = pointerEvent(EventType::Click, x, y);
    e.button = MouseButton::Left;
    EventPath::dispatch(*target, e);
}

void EventDispatcher::focusFromPress(Node* target) {
    // PointerDown listeners ran before this and may have taken the target out of the document.
    if (!NodeRoles::inDocument(*target, document_)) return;
    // The nearest focusable ancestor gets the focus, so pressing text inside a button focuses the
    // button. When none is found, the current focus is dropped.
    for (Node* n = target; n; n = n->parent())
        if (NodeRoles::focusable(*n)) {
            focus_.focus(*n);
            return;
        }
    focus_.blur();
}

void EventDispatcher::setActive(Node* target) {
    clearActive();
    // The whole chain up to the root becomes active, as with :active on pages. The nodes are
    // remembered so that clearActive() resets exactly these, even if the tree changes in between.
    for (Node* n = target; n; n = n->parent()) {
        n->setState(Node::kActive, true);
        active_.push_back(EventPath::shared(*n));
    }
}

void EventDispatcher::clearActive() {
    for (const auto& w : active_)
        if (auto n = w.lock()) n->setState(Node::kActive, false);
    active_.clear();
}

bool EventDispatcher::wheel(float dx, float dy, WheelUnit unit) {
    // Line counts become pixels here: 3 lines with a step of 20 scroll by 60. Other units pass
    // through unscaled.
    if (unit == WheelUnit::Lines) {
        dx *= lineStep_;
        dy *= lineStep_;
    }
    // Shift turns a vertical wheel sideways, as pages do.
    if (shift_ && dx == 0.f) std::swap(dx, dy);
    Node* target = pointerKnown_ ? hitTarget(pointerX_, pointerY_) : &document_.root();
    auto keep = EventPath::chain(*target);
    Event e = pointerEvent(EventType::Wheel, pointerX_, pointerY_);
    e.deltaX = dx;
    e.deltaY = dy;
    // A prevented wheel event never reaches scrollBy().
    bool scrolled = EventPath::dispatch(keep, e) && scroll_.scrollBy(target, dx, dy);
    if (scrolled) hoverStale_ = true;
    // Over an overlay node the wheel is consumed even if nothing scrolled, for example in a list
    // already at its end.
    return scrolled || target != &document_.root();
}

bool EventDispatcher::key(const platform::KeyEvent& k) {
    // Kept for later pointer, wheel and touch events, which take their modifiers from here.
    shift_ = k.shift;
    ctrl_ = k.ctrl;
    alt_ = k.alt;
    meta_ = k.meta;
    document_.update();
    focus_.validate();
    Node* focused = focus_.focused();
    Node& target = focused ? *focused : document_.root();
    auto keep = EventPath::chain(target);
    Event e;
    e.type = k.down ? EventType::KeyDown : EventType::KeyUp;
    e.key = k.key;
    e.code = k.code;
    e.shift = k.shift;
    e.ctrl = k.ctrl;
    e.alt = k.alt;
    e.meta = k.meta;
    e.repeat = k.repeat;
    // A prevented key counts as consumed and skips its default action.
    if (!EventPath::dispatch(keep, e)) return true;
    // A focused node that takes keys consumes them even when no default action ran. keyDefault()
    // is still called, so Tab can leave such a node.
    const bool taken = focused && NodeRoles::takesKeys(*focused);
    return keyDefault(k, focused) || taken;
}

// The default actions of keys: Tab moves the focus, Enter (pressed) and
// Space (released) click a focused button. True when one ran.
bool EventDispatcher::keyDefault(const platform::KeyEvent& k, Node* focused) {
    if (k.down && k.key == "Tab" && !k.ctrl && !k.alt && !k.meta) return focus_.tab(k.shift);
    if (!focused || !isButton(*focused) || !NodeRoles::inDocument(*focused, document_)) return false;
    const bool enter = k.down && k.key == "Enter", space = k.key == " ";
    if (!enter && !space) return false;
    // Space clicks on release only, but its press also returns true, so both halves are consumed.
    // Enter clicks on the press, and its release was already turned away above.
    if (enter || !k.down) {
        Event e = pointerEvent(EventType::Click, 0, 0);
        EventPath::dispatch(*focused, e);
    }
    return true;
}

bool EventDispatcher::textInput(const std::string& text) {
    focus_.validate();
    Node* focused = focus_.focused();
    // Without a focused node that edits text, the typed text is reported as not consumed.
    if (!focused || !NodeRoles::editsText(*focused) || text.empty()) return false;
    Event e;
    e.type = EventType::TextInput;
    e.text = text;
    EventPath::dispatch(*focused, e);
    return true;
}

bool EventDispatcher::touch(const platform::TouchEvent& t) {
    switch (t.phase) {
        case platform::TouchPhase::Down: return touchStart(t);
        case platform::TouchPhase::Move: return touchMove(t);
        case platform::TouchPhase::Up: return touchEnd(t);
    }
    return false;
}

// Touch events follow the first finger only, on the node it came down on.
bool EventDispatcher::touchStart(const platform::TouchEvent& t) {
    // A further finger sends no events and gets the first finger's answer.
    if (touch_) return touch_->overlay;
    Node* target = hitTarget(t.x, t.y);
    touch_ = Touch{t.id, EventPath::shared(*target), t.x, t.y, t.x, t.y, target != &document_.root(), false, false};
    // Copied before dispatching, since touch_ may be reset while listeners run; the check after
    // the dispatch is there for the same reason.
    const bool overlay = touch_->overlay;
    Event e = pointerEvent(EventType::TouchStart, t.x, t.y);
    const bool allowed = EventPath::dispatch(*target, e);
    if (touch_) touch_->prevented = !allowed;
    return overlay;
}

bool EventDispatcher::touchMove(const platform::TouchEvent& t) {
    if (!touch_ || touch_->id != t.id) return false;
    // The step since the last move, negated for scrollBy() so the content follows the finger:
    // going from y 300 to 288 gives dy -12 and scrolls by 12.
    const float dx = t.x - touch_->lastX, dy = t.y - touch_->lastY;
    touch_->lastX = t.x;
    touch_->lastY = t.y;
    // Measured from the start point and never reset, so a finger that strays and comes back is no
    // longer a tap. From (10, 10) to (13, 14) the distance is 5.
    if (std::hypot(t.x - touch_->startX, t.y - touch_->startY) > kTapSlop) touch_->moved = true;
    auto target = touch_->target.lock();
    // A finger whose node is gone sends nothing more, yet stays with the side it started on.
    if (!target || !NodeRoles::inDocument(*target, document_)) return touch_->overlay;
    Event e = pointerEvent(EventType::TouchMove, t.x, t.y);
    e.movementX = dx;
    e.movementY = dy;
    const bool allowed = EventPath::dispatch(*target, e);
    // A finger dragged over a scrolling list pans it.
    if (allowed && touch_ && touch_->moved && scroll_.scrollBy(target.get(), -dx, -dy)) hoverStale_ = true;
    return touch_ && touch_->overlay;
}

bool EventDispatcher::touchEnd(const platform::TouchEvent& t) {
    if (!touch_ || touch_->id != t.id) return false;
    // Cleared first, so listeners and the mouse events below run with no touch in progress.
    Touch done = *std::exchange(touch_, std::nullopt);
    auto target = done.target.lock();
    bool allowed = !done.prevented;
    if (target && NodeRoles::inDocument(*target, document_)) {
        Event e = pointerEvent(EventType::TouchEnd, t.x, t.y);
        allowed = EventPath::dispatch(*target, e) && allowed;
    }
    // A tap is replayed as move, press and release, so hover, focus and click come from the mouse
    // code. Preventing either TouchStart or TouchEnd stops it.
    if (allowed && !done.moved && tapMouseEvents_) {
        pointerMove(t.x, t.y);
        pointerButton(t.x, t.y, platform::PointerButton::Left, true);
        pointerButton(t.x, t.y, platform::PointerButton::Left, false);
    }
    return done.overlay;
}

// The releases of held buttons will not come: the page hears them now (at the
// root, with no click), so page-wide drag listeners end instead of dragging on.
void EventDispatcher::windowFocus(bool gained) {
    if (gained) return;
    scroll_.release();
    clearActive();
    for (std::size_t i = 0; i < presses_.size(); ++i) {
        // The slot and its mask bit are cleared before the event, so with left and right held
        // (mask 3) each PointerUp reports only the buttons still down.
        if (!std::exchange(presses_[i], std::nullopt)) continue;
        buttons_ &= ~buttonBit(static_cast<platform::PointerButton>(i));
        Event e = pointerEvent(EventType::PointerUp, pointerX_, pointerY_);
        e.button = static_cast<MouseButton>(i);
        EventPath::dispatch(document_.root(), e);
    }
    buttons_ = 0;
    touch_.reset();
    // A modifier released while another window has the focus may never be reported, and a stuck
    // Shift would keep turning the wheel sideways.
    shift_ = ctrl_ = alt_ = meta_ = false;
}

void EventDispatcher::refresh() {
    document_.update();
    focus_.validate();
    // Nodes that left the document also lose the active state, so one put back later does not
    // appear pressed.
    std::erase_if(active_, [this](const auto& w) {
        auto n = w.lock();
        if (n && NodeRoles::inDocument(*n, document_)) return false;
        if (n) n->setState(Node::kActive, false);
        return true;
    });
    const bool dropped = hover_.dropRemoved(document_);
    // A hovered node hidden since, or made transparent to the pointer, gives the hover up.
    const Node* hovered = hover_.hovered();
    const bool gone = hovered && (hovered->box().hidden || hovered->computed().pointerEvents == PointerEvents::None ||
                                  hovered->computed().visibility != Visibility::Visible);
    // The stale mark is used up here even during a scroll bar drag; release() sets it again, so
    // the hover is still corrected afterwards.
    if (!pointerKnown_ || !(dropped || gone || std::exchange(hoverStale_, false)) || scroll_.dragging()) return;
    Node* target = hitTarget(pointerX_, pointerY_);
    auto keep = EventPath::chain(*target);
    // Only the hover is moved; no PointerMove is dispatched here, as the pointer itself stayed
    // still.
    hover_.moveTo(target, pointerEvent(EventType::PointerMove, pointerX_, pointerY_));
    updateCursor(NodeRoles::inDocument(*target, document_) ? target : hitTarget(pointerX_, pointerY_), pointerX_, pointerY_);
}

void EventDispatcher::updateCursor(Node* target, float x, float y) {
    std::string next;
    // A scroll bar, dragged or merely under the pointer, overrides the cursor of the node it
    // belongs to.
    if (scroll_.dragging() || scroll_.barAt(target, x, y)) next = "default";
    else if (target != &document_.root()) next = NodeRoles::cursor(*target);
    // The listener hears changes only, not every move over the same kind of node.
    if (next == cursor_) return;
    cursor_ = std::move(next);
    if (cursorListener_) cursorListener_(cursor_);
}

}  // namespace platform::ui
