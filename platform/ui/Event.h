#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::ui {

class Node;

// The page events the overlay delivers. Pointer events use page pixels of the
// overlay document; touch events carry the first touch's position.
enum class EventType : std::uint8_t {
    PointerOver, PointerOut, PointerEnter, PointerLeave, PointerMove, PointerDown, PointerUp,
    Click, Wheel, TouchStart, TouchMove, TouchEnd, TouchCancel,
    KeyDown, KeyUp, Focus, Blur, Input, Change,
    TextInput, Scroll,
    Count
};

// The page's names: "mouseover", "mousedown", "click", "keydown", "input" ...
std::string_view eventName(EventType type);
std::optional<EventType> eventTypeNamed(std::string_view name);
// "textinput" carries typed text to the focused node; "scroll" tells a node its
// offset changed by the user (wheel, bars).
// Enter, leave, focus, blur and scroll stay on their target; the rest bubble to the root.
bool eventBubbles(EventType type);

enum class MouseButton : std::uint8_t { Left = 0, Middle = 1, Right = 2 };

struct Event {
    EventType type = EventType::Click;
    Node* target = nullptr;         // the node the event is about
    Node* currentTarget = nullptr;  // the node whose listeners run now
    Node* relatedTarget = nullptr;  // over/out/enter/leave: the node left or entered
    float x = 0, y = 0;                  // page position
    float movementX = 0, movementY = 0; // motion since the previous pointer event
    MouseButton button = MouseButton::Left;
    unsigned buttons = 0;                // held buttons: 1 left, 2 right, 4 middle, as pages count
    float deltaX = 0, deltaY = 0;        // wheel, in pixels, positive down/right
    std::string key{}, code{};           // key events, named as pages name them
    bool shift = false, ctrl = false, alt = false, meta = false, repeat = false;
    std::string text{};                  // textinput: the typed text, UTF-8

    void preventDefault() { defaultPrevented = true; }
    void stopPropagation() { propagationStopped = true; }
    bool defaultPrevented = false;
    bool propagationStopped = false;
};

using EventListener = std::function<void(Event&)>;
// Identifies one added listener for removal; 0 is never issued.
using ListenerId = std::uint64_t;

}  // namespace platform::ui
