/*
 * Feeds gamepad states to the keyboard layer and checks the key events that come out: a direction
 * gives one press when it starts and one release when it ends, under a GP_ code. The first tests
 * build the states by hand and pass them to traiterManettes. The SDL tests attach virtual
 * joysticks and let updateGamepads read them through platform::Gamepads. Both compare one journal
 * string, so the order of events counts as well as their content.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "platform/app/Gamepads.h"

namespace {

using platform::GamepadAxis;
using platform::GamepadButton;
using platform::GamepadState;
using platform::KeyEvent;

// Records every event that reaches the one context, as "+CODE" or "-CODE".
class ManetteTest : public ::testing::Test {
protected:
    void SetUp() override {
        contexte->ecouteurAppuyer = [this](const KeyEvent& e) { return noter('+', e); };
        contexte->ecouteurRelacher = [this](const KeyEvent& e) { return noter('-', e); };
        clavier.ajouterContexte(contexte);
    }
    bool noter(char sens, const KeyEvent& e) {
        // A pad event has the same text as key and code and carries no modifier; this is checked
        // for each event that reaches a listener.
        EXPECT_EQ(e.key, e.code);
        EXPECT_FALSE(e.ctrl || e.shift || e.alt || e.meta);
        journal += sens + e.code + ";";
        return true;
    }
    // Positive y is down, so pad(0, -0.31f) is a push up. Pads built here share the id 1, so tests
    // with two pads do not depend on distinct ids.
    static GamepadState pad(float x, float y) {
        GamepadState s;
        s.id = 1;
        s.axes[std::size_t(GamepadAxis::LeftX)] = x;
        s.axes[std::size_t(GamepadAxis::LeftY)] = y;
        return s;
    }

    Clavier clavier;
    std::shared_ptr<ContexteClavier> contexte = std::make_shared<ContexteClavier>();
    std::string journal;
};

TEST_F(ManetteTest, LeftStickDeadZoneBoundary) {
    struct Cas {
        float x, y;
        const char* attendu;
    };
    // The limit is strict: 0.3 still counts as rest and 0.31 as a push. On a diagonal the vertical
    // direction comes before the horizontal one.
    const Cas cas[] = {
        {0.3f, 0, ""},
        {0.31f, 0, "+GP_LS_RIGHT;"},
        {-0.3f, 0, ""},
        {-0.31f, 0, "+GP_LS_LEFT;"},
        {0, -0.3f, ""},
        {0, -0.31f, "+GP_LS_UP;"},
        {0, 0.3f, ""},
        {0, 0.31f, "+GP_LS_DOWN;"},
        {1, -1, "+GP_LS_UP;+GP_LS_RIGHT;"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        journal.clear();
        const GamepadState poussee[] = {pad(c.x, c.y)};
        clavier.traiterManettes(poussee);
        EXPECT_EQ(journal, c.attendu);
        journal.clear();
        clavier.traiterManettes(poussee);  // held: no second press
        EXPECT_EQ(journal, "");
        const GamepadState repos[] = {pad(0, 0)};
        clavier.traiterManettes(repos);
        // Going back to rest may only release: no press is allowed, and a release must appear
        // exactly when the push had given a press.
        EXPECT_EQ(journal.find('+'), std::string::npos);
        EXPECT_EQ(journal.empty(), std::string(c.attendu).empty());
    }
}

TEST_F(ManetteTest, DpadEdgesPressAndRelease) {
    GamepadState s = pad(0, 0);
    s.pressed[std::size_t(GamepadButton::DpadUp)] = true;
    s.pressed[std::size_t(GamepadButton::DpadRight)] = true;
    clavier.traiterManettes({&s, 1});
    clavier.traiterManettes({&s, 1});
    // Up is let go while right stays down, so one release is added. The repeated call before it
    // must have added nothing.
    s.pressed[std::size_t(GamepadButton::DpadUp)] = false;
    clavier.traiterManettes({&s, 1});
    EXPECT_EQ(journal, "+GP_DPAD_UP;+GP_DPAD_RIGHT;-GP_DPAD_UP;");
    EXPECT_TRUE(clavier.manetteAppuyee("GP_DPAD_RIGHT"));
}

// One memory for all pads: a second pad at rest must not release what the first
// holds every frame, and a pad that goes away must not leave its direction held.
TEST_F(ManetteTest, PadsShareOneMemoryWithoutUndoingEachOther) {
    const GamepadState deux[] = {pad(1, 0), pad(0, 0)};
    clavier.traiterManettes(deux);
    clavier.traiterManettes(deux);
    EXPECT_EQ(journal, "+GP_LS_RIGHT;");
    // The pad that held the direction is missing from this list, and the one left is at rest, so
    // the release is due now.
    const GamepadState seul[] = {pad(0, 0)};
    clavier.traiterManettes(seul);
    EXPECT_EQ(journal, "+GP_LS_RIGHT;-GP_LS_RIGHT;");
    // With no pad at all the direction is already released, so a second release would be an error.
    clavier.traiterManettes({});
    EXPECT_EQ(journal, "+GP_LS_RIGHT;-GP_LS_RIGHT;");
}

TEST_F(ManetteTest, PadPressesAreNotTypingAndIgnoreTheKeyboardModifiers) {
    contexte->defAppuyerEmplacement("GP_DPAD_DOWN", [this] { journal += "bas;"; });
    clavier.defChampFocus([] { return Clavier::ChampFocus::Texte; });
    // Control held and a text field in focus are the two states that would change how a real key
    // is handled. The pad press must still run the plain binding.
    KeyEvent ctrl;
    ctrl.key = "Control";
    ctrl.code = "ControlLeft";
    ctrl.down = ctrl.ctrl = true;
    clavier.evenementTouche(ctrl);
    GamepadState s = pad(0, 0);
    s.pressed[std::size_t(GamepadButton::DpadDown)] = true;
    clavier.traiterManettes({&s, 1});
    EXPECT_EQ(journal, "bas;");
    EXPECT_TRUE(Clavier::controleEnCours);
    // The flag is static and no Control release is sent here, so without this line it would stay
    // true for the tests that follow.
    Clavier::controleEnCours = false;
}

// Real pads through SDL's game-controller layer, played by virtual joysticks.
class ManetteSdlTest : public ManetteTest {
protected:
    void SetUp() override {
        // The base setup adds the context that writes the journal, so it has to run here as well.
        ManetteTest::SetUp();
        ASSERT_TRUE(manettes.available());
        clavier.defManettes(&manettes);
    }
    void TearDown() override {
        // Handles are closed before the devices are detached. Index 0 is detached again and again
        // because the remaining devices move down after each removal, and the final poll lets the
        // removals be taken in.
        for (SDL_Joystick* j : ouverts) SDL_JoystickClose(j);
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        manettes.poll();
    }
    SDL_Joystick* brancher() {
        // The axis and button counts are those of the SDL controller enums, so controller
        // constants can serve directly as virtual axis and button numbers.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        ouverts.push_back(j);
        return j;
    }
    void debrancher(SDL_Joystick* j) {
        // A device index shifts when other devices come or go, while the instance id stays with
        // the device, so the current index is looked up from the id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

    platform::Gamepads manettes;
    std::vector<SDL_Joystick*> ouverts;
};

TEST_F(ManetteSdlTest, APadPluggedAfterStartDrivesTheContexts) {
    clavier.updateGamepads();
    SDL_Joystick* j = brancher();
    SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    // Full deflection is 32767 and 0.3 of it is 9830.1, so the limit falls between 9830 and 9831.
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 9831);  // just past 0.3 down
    clavier.updateGamepads();
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 9830);  // just short of it
    clavier.updateGamepads();
    EXPECT_EQ(journal, "+GP_DPAD_LEFT;+GP_LS_DOWN;-GP_LS_DOWN;");
}

TEST_F(ManetteSdlTest, UnpluggingWhileADirectionIsHeldReleasesIt) {
    SDL_Joystick* j = brancher();
    SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    clavier.updateGamepads();
    ASSERT_EQ(journal, "+GP_LS_RIGHT;");
    // The axis is still at full deflection here, so the release can only come from the pad's
    // disappearance.
    debrancher(j);
    clavier.updateGamepads();
    EXPECT_EQ(journal, "+GP_LS_RIGHT;-GP_LS_RIGHT;");
    EXPECT_TRUE(manettes.pads().empty());
}

}  // namespace
