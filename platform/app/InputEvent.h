#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// Window events as plain data, free of any windowing library's types. Positions
// are in window (logical) pixels, not drawable pixels.

enum class PointerButton : std::uint8_t { Left, Middle, Right, Other };

struct PointerMove {
    float x = 0, y = 0;
};
struct PointerButtonEvent {
    float x = 0, y = 0;
    PointerButton button = PointerButton::Left;
    bool down = false;
};
struct WheelEvent {
    float dx = 0, dy = 0;  // positive dy scrolls towards the user, as pages count it
};
// key is the key's value as pages name it ("a", "Enter", "ArrowLeft");
// code is the physical location ("KeyA", "Enter", "ArrowLeft").
struct KeyEvent {
    std::string key;
    std::string code;
    bool down = false;
    bool repeat = false;
    bool shift = false, ctrl = false, alt = false, meta = false;
};
struct TextInput {
    std::string text;  // UTF-8
};
struct ResizeEvent {
    int width = 0, height = 0;                  // window pixels
    int drawableWidth = 0, drawableHeight = 0;  // framebuffer pixels (high DPI)
};
struct FocusEvent {
    bool gained = false;
};
struct QuitRequest {};
// One finger of a touch screen, from down to up; id stays the same meanwhile.
enum class TouchPhase : std::uint8_t { Down, Move, Up };
struct TouchEvent {
    std::int64_t id = 0;
    float x = 0, y = 0;
    TouchPhase phase = TouchPhase::Down;
};
// The window entered or left full screen, whoever asked; or, with refused, a
// request to enter was not granted and the window kept its size.
struct FullscreenChanged {
    bool fullscreen = false;
    bool refused = false;
};

using InputEvent = std::variant<PointerMove, PointerButtonEvent, WheelEvent, KeyEvent, TextInput,
                                ResizeEvent, FocusEvent, QuitRequest, TouchEvent, FullscreenChanged>;

}  // namespace platform
