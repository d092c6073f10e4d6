/*
 * Keeps a list of open SDL game controllers and turns their buttons, triggers and sticks into
 * GamepadState values. Each poll() updates SDL, closes pads that went away, opens new ones and
 * then reads those that are open. The open and states vectors match index for index and must
 * change together. Without SDL's controller subsystem the list stays empty.
 */
#include "platform/app/Gamepads.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace platform {
namespace {

// Standard-mapping button index to the controller button that fills it; the
// triggers are axes and are read apart.
constexpr SDL_GameControllerButton kButtons[kGamepadButtonCount] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,           SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,     SDL_CONTROLLER_BUTTON_INVALID,
    SDL_CONTROLLER_BUTTON_BACK,        SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,     SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,   SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_GUIDE,
};
// The order here fixes the meaning of each index in GamepadState::axes.
constexpr SDL_GameControllerAxis kAxes[kGamepadAxisCount] = {
    SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY};
// A trigger counts as pressed past this travel, so that a resting trigger's noise does not.
constexpr float kTriggerPressed = 0.12f;

// The raw range is -32768 to 32767. Dividing by 32767 makes full positive travel exactly 1; the
// lowest value would come out just below -1, so it is raised to -1.
float normalised(Sint16 v) { return std::max(float(v) / 32767.f, -1.f); }

// Overwrites the buttons and axes in place and leaves the id and name that openNew() stored.
void read(SDL_GameController* pad, GamepadState& s) {
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i) {
        if (kButtons[i] == SDL_CONTROLLER_BUTTON_INVALID) continue;
        s.pressed[i] = SDL_GameControllerGetButton(pad, kButtons[i]) != 0;
        s.values[i] = s.pressed[i] ? 1.f : 0.f;
    }
    const SDL_GameControllerAxis triggers[] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT};
    for (std::size_t t = 0; t < 2; ++t) {
        // Counts on the right trigger's index directly following the left one's.
        const std::size_t i = std::size_t(GamepadButton::LeftTrigger) + t;
        s.values[i] = std::clamp(normalised(SDL_GameControllerGetAxis(pad, triggers[t])), 0.f, 1.f);
        // A raw reading of 3000 gives about 0.092 and is not pressed; 4000 gives about 0.122 and
        // is. The value itself is kept either way.
        s.pressed[i] = s.values[i] > kTriggerPressed;
    }
    for (std::size_t i = 0; i < kGamepadAxisCount; ++i) s.axes[i] = normalised(SDL_GameControllerGetAxis(pad, kAxes[i]));
}

}  // namespace

struct Gamepads::Impl {
    bool available = false;
    std::vector<SDL_GameController*> open;  // parallel to states
    std::vector<GamepadState> states;
    // Also takes devices that failed to open, so the warning is not repeated on each poll.
    std::vector<SDL_JoystickID> notControllers;  // asking SDL again each frame costs more than the rest of a poll

    // Pads are closed before the subsystem they depend on, which is shut down only if the
    // constructor managed to start it.
    ~Impl() {
        for (SDL_GameController* pad : open) SDL_GameControllerClose(pad);
        if (available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void closeDetached() {
        // Walks backwards, so erasing an entry does not shift those still to be visited.
        for (std::size_t i = open.size(); i-- > 0;) {
            if (SDL_GameControllerGetAttached(open[i])) continue;
            spdlog::info("[gamepad] disconnected: {}", states[i].name);
            SDL_GameControllerClose(open[i]);
            open.erase(open.begin() + std::ptrdiff_t(i));
            states.erase(states.begin() + std::ptrdiff_t(i));
        }
    }

    bool known(SDL_JoystickID id) const {
        return std::any_of(states.begin(), states.end(), [id](const GamepadState& s) { return s.id == id; }) ||
               std::find(notControllers.begin(), notControllers.end(), id) != notControllers.end();
    }

    void openNew() {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            // Device indices can shift as devices come and go, so pads are recognised by instance
            // id instead.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (known(id)) continue;
            if (!SDL_IsGameController(i)) {
                notControllers.push_back(id);
                continue;
            }
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (!pad) {
                spdlog::warn("[gamepad] cannot open device {}: {}", i, SDL_GetError());
                notControllers.push_back(id);
                continue;
            }
            GamepadState state;
            // The same kind of id that known() compares, so the next poll does not open this pad
            // again.
            state.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            const char* name = SDL_GameControllerName(pad);
            // SDL may have no name for a pad, and a std::string must not be built from null.
            state.name = name ? name : "";
            spdlog::info("[gamepad] connected: {}", state.name);
            open.push_back(pad);
            states.push_back(std::move(state));
        }
    }
};

Gamepads::Gamepads() : impl_(std::make_unique<Impl>()) {
    impl_->available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->available) spdlog::warn("[gamepad] no game controller support: {}", SDL_GetError());
}

Gamepads::~Gamepads() = default;

bool Gamepads::available() const { return impl_->available; }

// Returns the live vector, not a copy: a later poll() rewrites it and may move or remove its
// elements.
const std::vector<GamepadState>& Gamepads::poll() {
    if (!impl_->available) return impl_->states;
    SDL_GameControllerUpdate();
    impl_->closeDetached();
    impl_->openNew();
    for (std::size_t i = 0; i < impl_->open.size(); ++i) read(impl_->open[i], impl_->states[i]);
    return impl_->states;
}

const std::vector<GamepadState>& Gamepads::pads() const { return impl_->states; }

}  // namespace platform
