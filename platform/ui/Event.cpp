/*
 * Maps event types to the page's names and back, with one table for both directions, and tells
 * which events bubble.
 */
#include "platform/ui/Event.h"

#include <array>

namespace platform::ui {
namespace {

// The enum value is the index, so names must stand in EventType's order. Count fixes the array's
// size: a name left out at the end compiles and becomes an empty string.
constexpr std::array<std::string_view, static_cast<std::size_t>(EventType::Count)> kNames = {
    "mouseover", "mouseout", "mouseenter", "mouseleave", "mousemove", "mousedown", "mouseup",
    "click", "wheel", "touchstart", "touchmove", "touchend", "touchcancel",
    "keydown", "keyup", "focus", "blur", "input", "change",
    "textinput", "scroll",
};

}  // namespace

std::string_view eventName(EventType type) { return kNames.at(static_cast<std::size_t>(type)); }

std::optional<EventType> eventTypeNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<EventType>(i);
    return std::nullopt;
}

bool eventBubbles(EventType type) {
    switch (type) {
        case EventType::PointerEnter:
        case EventType::PointerLeave:
        case EventType::Focus:
        case EventType::Blur:
        case EventType::Scroll: return false;
        default: return true;
    }
}

}  // namespace platform::ui
