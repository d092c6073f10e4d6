#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/InputEvent.h"
#include "platform/ui/Event.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/events/FocusManager.h"
#include "platform/ui/events/HoverTracker.h"
#include "platform/ui/events/ScrollController.h"

namespace platform::ui {

class Document;
class Node;

enum class WheelUnit { Pixels, Lines };

// Turns the window's input into the page events of one overlay document, as a
// browser does, and says for each input whether the overlay CONSUMED it: only
// what it did not consume belongs to the game underneath.
//
// Positions are page pixels of the document. Pointer events go to the topmost
// node that takes pointer events (the root when nothing does) and bubble to
// the root, so page-wide listeners are root listeners; a press on a node
// followed by moves anywhere keeps reaching the root's listeners. Keys go to
// the focused node, else to the root. Listeners may change or remove any node
// while an event runs; nodes are held weakly between events.
//
// Consumed: a pointer event over a node other than the root, or any pointer
// event while a press that began in the overlay is held (while a press the
// game took is held, nothing is consumed: the game keeps its drag); a wheel
// over a node or that scrolled; a key when the focused node takes keys or a
// listener prevented it, or when it moved the focus or clicked a button; text
// when the focused node edits text.
//
// One per document; loop thread only; the document must outlive it.
class EventDispatcher {
public:
    explicit EventDispatcher(Document& document, ScrollBars bars = {});
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Document& document() { return document_; }

    // Any window input (positions already in page pixels); true when consumed.
    // Window focus, sizes and the rest are never consumed.
    bool handle(const platform::InputEvent& event);
    bool pointerMove(float x, float y);
    bool pointerButton(float x, float y, platform::PointerButton button, bool down);
    // Positive dy scrolls down. Goes to the node under the last pointer position.
    bool wheel(float dx, float dy, WheelUnit unit = WheelUnit::Lines);
    bool key(const platform::KeyEvent& key);
    bool textInput(const std::string& text);
    bool touch(const platform::TouchEvent& touch);
    // Losing the window ends presses and drags, whose releases never come:
    // the root hears a mouseup for each held button (no click follows).
    void windowFocus(bool gained);

    // Once a frame, after the document's update: focus and hover leave nodes
    // removed, disabled or hidden, and the hover follows content that moved
    // under a still pointer after scrolling.
    void refresh();

    Node* focused() const { return focus_.focused(); }
    bool focus(Node& node) { return focus_.focus(node); }
    void blur() { focus_.blur(); }
    Node* hovered() const { return hover_.hovered(); }

    // The CSS cursor of what lies under the pointer ("default", "pointer",
    // "text"...), empty while that is the root: the game's own cursor shows.
    const std::string& cursor() const { return cursor_; }
    void setCursorListener(std::function<void(const std::string&)> listener) { cursorListener_ = std::move(listener); }

    // Pixels a wheel line scrolls.
    float lineStep() const { return lineStep_; }
    void setLineStep(float pixels) { lineStep_ = pixels; }
    // Taps make the mouse events pages derive from them (move, down, up,
    // click). Off where the window already reports touches as a mouse too.
    void setTapMouseEvents(bool on) { tapMouseEvents_ = on; }

    const ScrollBars& scrollBars() const { return bars_; }
    void setScrollBarStyle(const ScrollBarStyle& style) { bars_.setStyle(style); }

    // A finger that moves further than this is no tap.
    static constexpr float kTapSlop = 10.f;

private:
    struct Press {
        std::weak_ptr<Node> target;
        bool overlay = false;  // the overlay consumed the press
        bool bar = false;      // a scroll bar took it
    };
    struct Touch {
        std::int64_t id = 0;
        std::weak_ptr<Node> target;
        float startX = 0, startY = 0, lastX = 0, lastY = 0;
        bool overlay = false, moved = false, prevented = false;
    };

    Node* hitTarget(float x, float y);
    Event pointerEvent(EventType type, float x, float y) const;
    bool consumedPointer(const Node* target) const;
    void press(Node* target, float x, float y, platform::PointerButton button);
    bool release(Node* target, float x, float y, platform::PointerButton button);
    void click(Node* pressed, Node* released, float x, float y);
    void focusFromPress(Node* target);
    void setActive(Node* target);
    void clearActive();
    bool keyDefault(const platform::KeyEvent& key, Node* focused);
    bool touchStart(const platform::TouchEvent& t);
    bool touchMove(const platform::TouchEvent& t);
    bool touchEnd(const platform::TouchEvent& t);
    void updateCursor(Node* target, float x, float y);

    Document& document_;
    ScrollBars bars_;
    ScrollController scroll_{bars_};
    HoverTracker hover_;
    FocusManager focus_;
    std::array<std::optional<Press>, 3> presses_;  // left, middle, right
    std::vector<std::weak_ptr<Node>> active_;
    std::optional<Touch> touch_;
    float pointerX_ = 0, pointerY_ = 0;
    bool pointerKnown_ = false, hoverStale_ = false, tapMouseEvents_ = true;
    unsigned buttons_ = 0;
    bool shift_ = false, ctrl_ = false, alt_ = false, meta_ = false;
    float lineStep_ = 40.f;
    std::string cursor_;
    std::function<void(const std::string&)> cursorListener_;
};

}  // namespace platform::ui
