#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Button and axis order of the standard gamepad mapping, as pages number them.
enum class GamepadButton : std::uint8_t {
    South, East, West, North, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
    Back, Start, LeftStick, RightStick, DpadUp, DpadDown, DpadLeft, DpadRight, Guide,
};
inline constexpr std::size_t kGamepadButtonCount = 17;
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY };
inline constexpr std::size_t kGamepadAxisCount = 4;

// One pad as it stood at the last poll. Axes run from -1 to 1 (x to the right,
// y downwards); button values from 0 to 1 (analogue for the triggers).
struct GamepadState {
    std::int32_t id = -1;  // stable while the pad stays connected
    std::string name;
    std::array<bool, kGamepadButtonCount> pressed{};
    std::array<float, kGamepadButtonCount> values{};
    std::array<float, kGamepadAxisCount> axes{};

    bool button(GamepadButton b) const { return pressed[std::size_t(b)]; }
    float axis(GamepadAxis a) const { return axes[std::size_t(a)]; }
};

// The connected game controllers with their standard mapping. Pads are opened and
// closed as they come and go: poll() compares the device list on every call, so
// hot-plugging needs no event routing. Main thread only; poll() allocates only
// when a pad connects.
class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // False when the controller subsystem could not start (logged once); poll()
    // then reports no pads.
    bool available() const;
    // Refreshes and returns every connected pad, in connection order.
    const std::vector<GamepadState>& poll();
    const std::vector<GamepadState>& pads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
