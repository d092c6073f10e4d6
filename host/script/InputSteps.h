#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/script/ScriptStep.h"
#include "platform/app/InputEvent.h"

namespace platform {
class Window;
}
namespace platform::gfx {
class Renderer;
}

namespace host::script {

// The steps that press keys, buttons and the wheel, move the pointer and the
// window's focus, or click a world point: each sends what a player's hands and
// the window system would, through SdlInput. Keys pressed and not yet released
// stay held (their modifiers apply to later keys) until a keyup or a focus loss,
// which releases them as SDL does when the window loses the keyboard.
// Main thread only; the window and the renderer must outlive it.
class InputSteps {
public:
    // Held keys repeat as desktops repeat them by default: after 500 ms, then 30 a second.
    static constexpr std::int64_t kRepeatDelayMs = 500, kRepeatIntervalMs = 33;

    // logical: the game's renderer, which draws at the logical size.
    InputSteps(platform::Window& window, platform::gfx::Renderer& logical) : window_(window), logical_(logical) {}

    static bool handles(StepKind kind);
    // Once, when the step starts.
    void begin(const ScriptStep& step);
    // Each frame from then on; why is set when it fails.
    Outcome poll(const ScriptStep& step, std::int64_t elapsedMs, std::string& why);
    // A press and release at a window point.
    void click(float x, float y, platform::PointerButton button);

private:
    Outcome hold(const ScriptStep& step, std::int64_t elapsedMs);
    Outcome drag(const ScriptStep& step);
    void wheel(const ScriptStep& step);
    Outcome clickWorld(const ScriptStep& step, std::string& why);
    void press(platform::KeyEvent key);
    void release(platform::KeyEvent key);
    // With the held modifiers added.
    void send(const platform::KeyEvent& key);
    void loseFocus();
    // The modifiers of the keys held now, added to key's own.
    platform::KeyEvent withHeldModifiers(platform::KeyEvent key) const;
    float windowX(double value, bool percent) const;
    float windowY(double value, bool percent) const;

    platform::Window& window_;
    platform::gfx::Renderer& logical_;
    std::vector<platform::KeyEvent> held_;  // in pressing order
    std::int64_t repeatsSent_ = 0;
    int movesSent_ = 0;
};

}  // namespace host::script
