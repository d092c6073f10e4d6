/*
 * Plugs virtual SDL controllers in and out and checks the list of pads that poll() reports.
 * VirtualPad plays the hardware: the test sets buttons and axes on it, polls, and reads the state
 * back in the standard mapping. A change is looked for after the next poll(), so each step polls
 * before it checks.
 */
#include "platform/app/Gamepads.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// A virtual pad with every controller button and axis, detached at the end.
class VirtualPad {
public:
    // The device index serves just to open the joystick. It can shift as other devices come and
    // go, so the instance id is kept for finding the pad later.
    VirtualPad() {
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = SDL_JoystickOpen(index_);
        id_ = SDL_JoystickInstanceID(joystick_);
    }
    // Detaching comes first, while the joystick is still open. If the test has already unplugged
    // the pad, unplug() finds no match and does nothing.
    ~VirtualPad() {
        unplug();
        SDL_JoystickClose(joystick_);
    }
    // Looks up the pad's present index by instance id, because SDL detaches by index.
    void unplug() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) SDL_JoystickDetachVirtual(i);
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    void axis(SDL_GameControllerAxis a, Sint16 v) { SDL_JoystickSetVirtualAxis(joystick_, a, v); }
    SDL_JoystickID id() const { return id_; }
    bool ok() const { return index_ >= 0 && joystick_; }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_JoystickID id_ = -1;
};

TEST(GamepadsTest, ReportsPadsInTheStandardMappingAsTheyComeAndGo) {
    // Built before any VirtualPad, which starts no SDL subsystem of its own. The empty first poll
    // also assumes that no real pad is connected to the machine.
    Gamepads pads;
    ASSERT_TRUE(pads.available());
    EXPECT_TRUE(pads.poll().empty());

    VirtualPad first;
    ASSERT_TRUE(first.ok()) << SDL_GetError();
    ASSERT_EQ(pads.poll().size(), 1u);
    EXPECT_FALSE(pads.pads()[0].button(GamepadButton::RightTrigger));  // a trigger at rest
    first.button(SDL_CONTROLLER_BUTTON_A, true);
    first.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    first.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // The far ends must come out as whole values: -32768 as -1 and, for the trigger, 32767 as 1.
    // The half-way 16384 is given a small tolerance, as dividing by 32767 or by 32768 gives
    // slightly different results.
    first.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    first.axis(SDL_CONTROLLER_AXIS_LEFTY, 16384);
    first.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_EQ(pads.poll().size(), 1u);
    // Refers to the entry in the pad list, and is read only before the next poll.
    const GamepadState& s = pads.pads()[0];
    EXPECT_EQ(s.id, first.id());
    EXPECT_TRUE(s.button(GamepadButton::South));
    EXPECT_TRUE(s.button(GamepadButton::DpadUp));
    EXPECT_TRUE(s.button(GamepadButton::DpadRight));
    EXPECT_TRUE(s.pressed[12] && s.pressed[15]);  // standard buttons 12 and 15
    EXPECT_FALSE(s.button(GamepadButton::DpadDown) || s.button(GamepadButton::DpadLeft));
    EXPECT_FLOAT_EQ(s.axis(GamepadAxis::LeftX), -1);
    EXPECT_NEAR(s.axis(GamepadAxis::LeftY), 0.5, 1e-4);
    EXPECT_TRUE(s.button(GamepadButton::RightTrigger));
    EXPECT_FLOAT_EQ(s.values[std::size_t(GamepadButton::RightTrigger)], 1);
    EXPECT_FALSE(s.button(GamepadButton::LeftTrigger));

    {
        VirtualPad second;
        ASSERT_TRUE(second.ok());
        ASSERT_EQ(pads.poll().size(), 2u);
        EXPECT_EQ(pads.pads()[1].id, second.id());
        // Removes the earlier pad while the later one stays, so the list must close up: the second
        // pad moves from index 1 to 0 and keeps its id.
        first.unplug();
        ASSERT_EQ(pads.poll().size(), 1u);
        EXPECT_EQ(pads.pads()[0].id, second.id());
    }
    // The second pad was detached by its destructor at the end of the block above.
    EXPECT_TRUE(pads.poll().empty());
}

}  // namespace
}  // namespace platform
