/*
 * Checks how SDL keycodes and scancodes turn into key values such as "ArrowUp" and location names
 * such as "Numpad8". A table covers the rules for values: letters change with Shift and Caps Lock,
 * keypad keys with Num Lock. A second test walks over SDL's scancodes to catch desktop keys
 * without a location name. The functions are called directly with numbers, so no window or
 * keyboard is needed.
 */
#include "platform/app/KeyNames.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Key values follow the layout (the keycode), locations follow the physical key
// (the scancode): an AZERTY "a" sits at "KeyQ".
TEST(KeyNamesTest, ValuesFollowTheLayoutAndLocationsThePosition) {
    // One key press: the first two lines go into the functions under test, and the last holds the
    // expected value and location.
    struct Case {
        int keycode, scancode;
        bool shift, caps, numLock;
        const char *key, *code;
    };
    // Shift and Caps Lock cancel out, so "w" with both stays "w", while either alone gives "W".
    // Keypad 1 is "1" with Num Lock and "End" without it, at "Numpad1" both times. The two Enter
    // keys share a value and differ in location. A keycode such as 0xE9 is the character's Unicode
    // number and comes back as UTF-8, the two bytes C3 A9; 0xD800 is a surrogate, which stands for
    // no character.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_Q, false, false, true, "a", "KeyQ"},
        {SDLK_w, SDL_SCANCODE_W, true, false, true, "W", "KeyW"},
        {SDLK_w, SDL_SCANCODE_W, false, true, true, "W", "KeyW"},
        {SDLK_w, SDL_SCANCODE_W, true, true, true, "w", "KeyW"},
        {SDLK_1, SDL_SCANCODE_1, false, false, true, "1", "Digit1"},
        {0xE9, SDL_SCANCODE_2, false, false, true, "\xC3\xA9", "Digit2"},  // é on a French layout
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, false, true, " ", "Space"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, false, true, "Enter", "Enter"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, false, true, "Enter", "NumpadEnter"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, false, true, "Escape", "Escape"},
        {SDLK_UP, SDL_SCANCODE_UP, false, false, true, "ArrowUp", "ArrowUp"},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, false, false, true, "1", "Numpad1"},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, false, false, false, "End", "Numpad1"},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, false, false, true, "0", "Numpad0"},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, false, false, true, ".", "NumpadDecimal"},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, false, false, true, "+", "NumpadAdd"},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, false, true, "Shift", "ShiftLeft"},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, false, false, true, "Control", "ControlRight"},
        {SDLK_LGUI, SDL_SCANCODE_LGUI, false, false, true, "Meta", "MetaLeft"},
        {SDLK_MODE, SDL_SCANCODE_RALT, false, false, true, "AltGraph", "AltRight"},
        {SDLK_F1, SDL_SCANCODE_F1, false, false, true, "F1", "F1"},
        {SDLK_F12, SDL_SCANCODE_F12, false, false, true, "F12", "F12"},
        {SDLK_F13, SDL_SCANCODE_F13, false, false, true, "F13", "F13"},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, false, false, true, "-", "Minus"},
        {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, false, false, true, "`", "Backquote"},
        {SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, false, false, true, "<", "IntlBackslash"},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, false, false, true, "CapsLock", "CapsLock"},
        {SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, false, false, true, "ContextMenu", "ContextMenu"},
        {SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, false, false, true, "PrintScreen", "PrintScreen"},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, false, false, true, "Unidentified", "Unidentified"},
        {0xD800, SDL_SCANCODE_UNKNOWN, false, false, true, "Unidentified", "Unidentified"},  // no character
    };
    for (const Case& c : cases) {
        // Names the row by code and key together, as some rows share a location: "KeyW" occurs
        // three times.
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(keyValueName(c.keycode, c.shift, c.caps, c.numLock), c.key);
        EXPECT_EQ(keyCodeName(c.scancode), c.code);
    }
}

// Every key of a full desktop keyboard has a location name of its own.
TEST(KeyNamesTest, EveryDesktopKeyHasALocationName) {
    // Relies on SDL's scancodes being consecutive numbers, from the letter A up to the right-hand
    // GUI key.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_RGUI; ++s) {
        // Leaves out the numbers between the main block and the modifiers. F13 falls in this gap
        // too, and the table above covers it.
        if (s > SDL_SCANCODE_KP_EQUALS && s < SDL_SCANCODE_LCTRL) continue;  // media and rare system keys
        SCOPED_TRACE(SDL_GetScancodeName(SDL_Scancode(s)));
        // SDL returns an empty string, not a null pointer, for a scancode without a name, so
        // reading the first character is valid.
        if (*SDL_GetScancodeName(SDL_Scancode(s)) == '\0') continue;  // unassigned in the table
        // Asks just for some name; whether it is the right one is checked by the table for the
        // keys listed there.
        EXPECT_NE(keyCodeName(s), "Unidentified");
    }
}

}  // namespace
}  // namespace platform
