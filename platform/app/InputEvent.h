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

using InputEvent = std::variant<PointerMove, PointerButtonEvent, WheelEvent, KeyEvent, TextInput,
                                ResizeEvent, FocusEvent, QuitRequest>;

}  // namespace platform
