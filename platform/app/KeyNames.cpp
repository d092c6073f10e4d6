/*
 * Turns SDL key and scan codes into the key and code strings that web pages use. Two independent
 * paths lead through it: keyValueName works from the keycode and the modifier state, keyCodeName
 * from the scancode alone. Both try a table of fixed names first and then compute names for keys
 * that form regular ranges. What neither the tables nor the ranges cover ends as "Unidentified",
 * so callers get a non-empty string for any integer. The tables are constant and no state is kept
 * between calls.
 */
#include "platform/app/KeyNames.h"

#include <SDL.h>

#include <utility>

namespace platform {
namespace {

// Keys whose value is a name, plus keypad operators whose value is a character. The operators need
// entries because SDL marks their keycodes with SDLK_SCANCODE_MASK, which keyValueName would
// otherwise answer with "Unidentified". Left and right modifiers share one value here;
// kSpecialCodes is where they differ. Several keycodes may map to the same name, as the three for
// "Enter" do.
const std::pair<SDL_Keycode, const char*> kSpecialKeys[] = {
    {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "Enter"}, {SDLK_RETURN2, "Enter"},
    {SDLK_ESCAPE, "Escape"}, {SDLK_BACKSPACE, "Backspace"}, {SDLK_TAB, "Tab"}, {SDLK_SPACE, " "},
    {SDLK_DELETE, "Delete"}, {SDLK_INSERT, "Insert"}, {SDLK_HOME, "Home"}, {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"}, {SDLK_PAGEDOWN, "PageDown"}, {SDLK_LEFT, "ArrowLeft"},
    {SDLK_RIGHT, "ArrowRight"}, {SDLK_UP, "ArrowUp"}, {SDLK_DOWN, "ArrowDown"},
    {SDLK_LSHIFT, "Shift"}, {SDLK_RSHIFT, "Shift"}, {SDLK_LCTRL, "Control"}, {SDLK_RCTRL, "Control"},
    {SDLK_LALT, "Alt"}, {SDLK_RALT, "Alt"}, {SDLK_MODE, "AltGraph"}, {SDLK_LGUI, "Meta"},
    {SDLK_RGUI, "Meta"}, {SDLK_CAPSLOCK, "CapsLock"}, {SDLK_NUMLOCKCLEAR, "NumLock"},
    {SDLK_SCROLLLOCK, "ScrollLock"}, {SDLK_PAUSE, "Pause"}, {SDLK_PRINTSCREEN, "PrintScreen"},
    {SDLK_APPLICATION, "ContextMenu"}, {SDLK_MENU, "ContextMenu"}, {SDLK_CLEAR, "Clear"},
    {SDLK_HELP, "Help"}, {SDLK_UNDO, "Undo"}, {SDLK_CUT, "Cut"}, {SDLK_COPY, "Copy"},
    {SDLK_PASTE, "Paste"}, {SDLK_FIND, "Find"}, {SDLK_AGAIN, "Again"}, {SDLK_POWER, "Power"},
    {SDLK_SLEEP, "Standby"}, {SDLK_EJECT, "Eject"}, {SDLK_MUTE, "AudioVolumeMute"},
    {SDLK_AUDIOMUTE, "AudioVolumeMute"}, {SDLK_VOLUMEUP, "AudioVolumeUp"},
    {SDLK_VOLUMEDOWN, "AudioVolumeDown"}, {SDLK_AUDIONEXT, "MediaTrackNext"},
    {SDLK_AUDIOPREV, "MediaTrackPrevious"}, {SDLK_AUDIOSTOP, "MediaStop"},
    {SDLK_AUDIOPLAY, "MediaPlayPause"}, {SDLK_MEDIASELECT, "LaunchMediaPlayer"},
    {SDLK_MAIL, "LaunchMail"}, {SDLK_CALCULATOR, "LaunchApplication2"},
    {SDLK_COMPUTER, "LaunchApplication1"}, {SDLK_AC_SEARCH, "BrowserSearch"},
    {SDLK_AC_HOME, "BrowserHome"}, {SDLK_AC_BACK, "BrowserBack"}, {SDLK_AC_FORWARD, "BrowserForward"},
    {SDLK_AC_STOP, "BrowserStop"}, {SDLK_AC_REFRESH, "BrowserRefresh"},
    {SDLK_AC_BOOKMARKS, "BrowserFavorites"}, {SDLK_KP_DIVIDE, "/"}, {SDLK_KP_MULTIPLY, "*"},
    {SDLK_KP_MINUS, "-"}, {SDLK_KP_PLUS, "+"}, {SDLK_KP_EQUALS, "="}, {SDLK_KP_COMMA, ","},
};

// The numeric keypad's value without Num Lock, as pages name it.
const std::pair<SDL_Keycode, const char*> kKeypadNavigation[] = {
    {SDLK_KP_0, "Insert"}, {SDLK_KP_1, "End"}, {SDLK_KP_2, "ArrowDown"}, {SDLK_KP_3, "PageDown"},
    {SDLK_KP_4, "ArrowLeft"}, {SDLK_KP_5, "Clear"}, {SDLK_KP_6, "ArrowRight"}, {SDLK_KP_7, "Home"},
    {SDLK_KP_8, "ArrowUp"}, {SDLK_KP_9, "PageUp"}, {SDLK_KP_PERIOD, "Delete"},
};

// Physical keys whose name cannot be computed from their position in a range; letters, digits and
// function keys are left to keyCodeName. Left and right modifiers stay apart here, and so do the
// main and keypad Enter, although kSpecialKeys gives each pair one value. Two scancodes yield
// "Backslash", since keyboards differ in which of them that key sends.
const std::pair<SDL_Scancode, const char*> kSpecialCodes[] = {
    {SDL_SCANCODE_RETURN, "Enter"}, {SDL_SCANCODE_ESCAPE, "Escape"}, {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"}, {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equal"}, {SDL_SCANCODE_LEFTBRACKET, "BracketLeft"},
    {SDL_SCANCODE_RIGHTBRACKET, "BracketRight"}, {SDL_SCANCODE_BACKSLASH, "Backslash"},
    {SDL_SCANCODE_NONUSHASH, "Backslash"}, {SDL_SCANCODE_SEMICOLON, "Semicolon"},
    {SDL_SCANCODE_APOSTROPHE, "Quote"}, {SDL_SCANCODE_GRAVE, "Backquote"}, {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"}, {SDL_SCANCODE_SLASH, "Slash"}, {SDL_SCANCODE_CAPSLOCK, "CapsLock"},
    {SDL_SCANCODE_PRINTSCREEN, "PrintScreen"}, {SDL_SCANCODE_SCROLLLOCK, "ScrollLock"},
    {SDL_SCANCODE_PAUSE, "Pause"}, {SDL_SCANCODE_INSERT, "Insert"}, {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_PAGEUP, "PageUp"}, {SDL_SCANCODE_DELETE, "Delete"}, {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEDOWN, "PageDown"}, {SDL_SCANCODE_RIGHT, "ArrowRight"}, {SDL_SCANCODE_LEFT, "ArrowLeft"},
    {SDL_SCANCODE_DOWN, "ArrowDown"}, {SDL_SCANCODE_UP, "ArrowUp"}, {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock"},
    {SDL_SCANCODE_KP_DIVIDE, "NumpadDivide"}, {SDL_SCANCODE_KP_MULTIPLY, "NumpadMultiply"},
    {SDL_SCANCODE_KP_MINUS, "NumpadSubtract"}, {SDL_SCANCODE_KP_PLUS, "NumpadAdd"},
    {SDL_SCANCODE_KP_ENTER, "NumpadEnter"}, {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal"},
    {SDL_SCANCODE_KP_EQUALS, "NumpadEqual"}, {SDL_SCANCODE_KP_COMMA, "NumpadComma"},
    {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash"}, {SDL_SCANCODE_INTERNATIONAL1, "IntlRo"},
    {SDL_SCANCODE_INTERNATIONAL2, "KanaMode"}, {SDL_SCANCODE_INTERNATIONAL3, "IntlYen"},
    {SDL_SCANCODE_INTERNATIONAL4, "Convert"}, {SDL_SCANCODE_INTERNATIONAL5, "NonConvert"},
    {SDL_SCANCODE_LANG1, "Lang1"}, {SDL_SCANCODE_LANG2, "Lang2"}, {SDL_SCANCODE_APPLICATION, "ContextMenu"},
    {SDL_SCANCODE_MENU, "ContextMenu"}, {SDL_SCANCODE_POWER, "Power"}, {SDL_SCANCODE_HELP, "Help"},
    {SDL_SCANCODE_UNDO, "Undo"}, {SDL_SCANCODE_CUT, "Cut"}, {SDL_SCANCODE_COPY, "Copy"},
    {SDL_SCANCODE_PASTE, "Paste"}, {SDL_SCANCODE_FIND, "Find"}, {SDL_SCANCODE_AGAIN, "Again"},
    {SDL_SCANCODE_MUTE, "AudioVolumeMute"}, {SDL_SCANCODE_VOLUMEUP, "AudioVolumeUp"},
    {SDL_SCANCODE_VOLUMEDOWN, "AudioVolumeDown"}, {SDL_SCANCODE_LCTRL, "ControlLeft"},
    {SDL_SCANCODE_LSHIFT, "ShiftLeft"}, {SDL_SCANCODE_LALT, "AltLeft"}, {SDL_SCANCODE_LGUI, "MetaLeft"},
    {SDL_SCANCODE_RCTRL, "ControlRight"}, {SDL_SCANCODE_RSHIFT, "ShiftRight"}, {SDL_SCANCODE_RALT, "AltRight"},
    {SDL_SCANCODE_RGUI, "MetaRight"}, {SDL_SCANCODE_AUDIONEXT, "MediaTrackNext"},
    {SDL_SCANCODE_AUDIOPREV, "MediaTrackPrevious"}, {SDL_SCANCODE_AUDIOSTOP, "MediaStop"},
    {SDL_SCANCODE_AUDIOPLAY, "MediaPlayPause"}, {SDL_SCANCODE_AUDIOMUTE, "AudioVolumeMute"},
    {SDL_SCANCODE_MEDIASELECT, "MediaSelect"}, {SDL_SCANCODE_MAIL, "LaunchMail"},
    {SDL_SCANCODE_CALCULATOR, "LaunchApp2"}, {SDL_SCANCODE_COMPUTER, "LaunchApp1"},
    {SDL_SCANCODE_AC_SEARCH, "BrowserSearch"}, {SDL_SCANCODE_AC_HOME, "BrowserHome"},
    {SDL_SCANCODE_AC_BACK, "BrowserBack"}, {SDL_SCANCODE_AC_FORWARD, "BrowserForward"},
    {SDL_SCANCODE_AC_STOP, "BrowserStop"}, {SDL_SCANCODE_AC_REFRESH, "BrowserRefresh"},
    {SDL_SCANCODE_AC_BOOKMARKS, "BrowserFavorites"}, {SDL_SCANCODE_SLEEP, "Sleep"},
    {SDL_SCANCODE_EJECT, "Eject"},
};

// Linear search of either kind of table; N is deduced from the array, so a new row needs no count
// changed. The first matching row wins. Returns nullptr when there is none, which callers must
// test before making a std::string of it.
template <class Code, std::size_t N>
const char* lookUp(const std::pair<Code, const char*> (&table)[N], int code) {
    // The tables hold SDL enum values while the public functions take plain integers, so the
    // comparison is made on int.
    for (const auto& [c, name] : table)
        if (int(c) == code) return name;
    return nullptr;
}

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

// Encodes one code point as one to four UTF-8 bytes: the lead byte carries the length and the top
// bits, and every following byte carries six bits under the marker 0x80. U+00E9 becomes C3 A9, and
// U+20AC becomes E2 82 AC. No range check is made here; characterValue rejects surrogates and
// values past 0x10FFFF beforehand.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

bool isKeypadDigit(int keycode) {
    // SDL numbers the keypad 1 to 9 and then 0, so 0 lies outside the range test and needs its
    // own. The period belongs to the group because Num Lock changes its value too.
    return (keycode >= SDLK_KP_1 && keycode <= SDLK_KP_9) || keycode == SDLK_KP_0 || keycode == SDLK_KP_PERIOD;
}

// Call this with a keycode that passed isKeypadDigit. kKeypadNavigation has a row for each of
// those eleven keys, so the lookup cannot hand a null pointer to std::string.
std::string keypadValue(int keycode, bool numLock) {
    if (!numLock) return lookUp(kKeypadNavigation, keycode);
    if (keycode == SDLK_KP_PERIOD) return ".";
    if (keycode == SDLK_KP_0) return "0";
    // With 0 and the period dealt with, 1 to 9 remain: SDLK_KP_4 is three past SDLK_KP_1, and '1'
    // + 3 gives "4".
    return std::string(1, char('1' + (keycode - SDLK_KP_1)));
}

// Keycodes of keys that write a character are that character's code point.
std::string characterValue(int keycode, bool upper) {
    const bool surrogate = keycode >= 0xD800 && keycode <= 0xDFFF;
    // Control codes and surrogates have no printable character, and Unicode ends at 0x10FFFF.
    // Negative keycodes also fall under the first test. Enter, Tab, Escape, Backspace and Delete
    // have such low codes but were already named by kSpecialKeys.
    if (keycode < 0x20 || keycode == 0x7F || surrogate || keycode >= 0x110000) return "Unidentified";
    char32_t c = char32_t(keycode);
    // SDL reports a letter key by its lower-case code whatever the modifiers, so the capital is
    // made here: 'a' (0x61) becomes 'A' (0x41).
    if (upper && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
    return utf8(c);
}

}  // namespace

std::string keyValueName(int keycode, bool shift, bool capsLock, bool numLock) {
    // Keypad digits go first because their value depends on Num Lock, which a fixed table cannot
    // express.
    if (isKeypadDigit(keycode)) return keypadValue(keycode, numLock);
    if (const char* name = lookUp(kSpecialKeys, keycode)) return name;
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return numbered("F", 1 + keycode - SDLK_F1);
    // F13 to F24 do not follow F12 directly in SDL's numbering, so they form a second range with
    // its own base: SDLK_F13 + 2 gives "F15".
    if (keycode >= SDLK_F13 && keycode <= SDLK_F24) return numbered("F", 13 + keycode - SDLK_F13);
    // Must come after the tables and the function keys, many of which carry this bit as well. A
    // keycode that still has it stands for a key without a character, and its number is no code
    // point.
    if (keycode & SDLK_SCANCODE_MASK) return "Unidentified";
    // Shift and Caps Lock cancel each other: with exactly one of them active 'a' gives "A", with
    // both or neither it gives "a".
    return characterValue(keycode, shift != capsLock);
}

std::string keyCodeName(int scancode) {
    if (const char* name = lookUp(kSpecialCodes, scancode)) return name;
    // SDL's letter scancodes run from A to Z without gaps, so SDL_SCANCODE_C gives 'A' + 2,
    // "KeyC". That holds for the key in this position even where the layout makes it write another
    // letter.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::string("Key") + char('A' + (scancode - SDL_SCANCODE_A));
    // The digit rows start at 1 and put 0 after 9, hence a separate test for zero here and again
    // for the keypad below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return numbered("Digit", 1 + scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0) return "Digit0";
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return numbered("Numpad", 1 + scancode - SDL_SCANCODE_KP_1);
    if (scancode == SDL_SCANCODE_KP_0) return "Numpad0";
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return numbered("F", 1 + scancode - SDL_SCANCODE_F1);
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return numbered("F", 13 + scancode - SDL_SCANCODE_F13);
    return "Unidentified";
}

}  // namespace platform
