/*
 * Turns key, text, pointer, wheel and focus requests into SDL events and pushes them onto SDL's
 * queue. Each function fills a zeroed event, addresses it to the window of the current GL context
 * and pushes it; SDL copies it, so the local may go out of scope. Nothing is remembered between
 * calls, so the caller has to pair each press with its release.
 */
#include "host/script/SdlInput.h"

#include <SDL2/SDL.h>
#include <algorithm>

#include "platform/app/KeyNames.h"

namespace host::script {
namespace {

Uint32 windowId() { return SDL_GetWindowID(SDL_GL_GetCurrentWindow()); }

// Searches the scan codes in order and takes the first whose name equals code. Unknown is skipped
// as a candidate because it is the "not found" result.
SDL_Scancode scancodeOf(const std::string& code) {
    for (int sc = SDL_SCANCODE_UNKNOWN + 1; sc < SDL_NUM_SCANCODES; ++sc)
        if (platform::keyCodeName(sc) == code) return SDL_Scancode(sc);
    return SDL_SCANCODE_UNKNOWN;
}

// The event says only that a modifier is held, not which side, so the left-hand flag stands for
// both.
Uint16 modifiers(const platform::KeyEvent& key) {
    return Uint16((key.shift ? KMOD_LSHIFT : 0) | (key.ctrl ? KMOD_LCTRL : 0) | (key.alt ? KMOD_LALT : 0) |
                  (key.meta ? KMOD_LGUI : 0));
}

Uint8 sdlButton(platform::PointerButton button) {
    switch (button) {
        case platform::PointerButton::Left: return SDL_BUTTON_LEFT;
        case platform::PointerButton::Middle: return SDL_BUTTON_MIDDLE;
        case platform::PointerButton::Right: return SDL_BUTTON_RIGHT;
        // Any button other than the three above is sent as X1.
        default: return SDL_BUTTON_X1;
    }
}

// One UTF-8 sequence at a time, as a keyboard delivers characters.
std::size_t characterLength(const std::string& text, std::size_t at) {
    std::size_t n = 1;
    while (at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

bool SdlInput::key(const platform::KeyEvent& key) {
    const SDL_Scancode scancode = scancodeOf(key.code);
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    SDL_Event e{};
    e.type = key.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = windowId();
    e.key.state = key.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = key.repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    // The key symbol follows the active keyboard layout; from the caller's event only the physical
    // code is used.
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = modifiers(key);
    SDL_PushEvent(&e);
    return true;
}

void SdlInput::text(const std::string& utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        // SDL's text field holds 32 bytes, so at most 31 are copied and the zeroed event supplies
        // the terminator.
        const std::size_t n = std::min(characterLength(utf8, at), sizeof(SDL_TextInputEvent::text) - 1);
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId();
        utf8.copy(e.text.text, n, at);
        SDL_PushEvent(&e);
        // Advances by the full length, not the capped n, so an overlong run of continuation bytes
        // is cut instead of spilling into another event.
        at += characterLength(utf8, at);
    }
}

void SdlInput::move(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = int(x);
    e.motion.y = int(y);
    SDL_PushEvent(&e);
}

void SdlInput::button(float x, float y, platform::PointerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId();
    e.button.button = sdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Every press is marked as a single click, however quickly presses follow each other.
    e.button.clicks = 1;
    e.button.x = int(x);
    e.button.y = int(y);
    SDL_PushEvent(&e);
}

void SdlInput::wheel(float dx, float dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId();
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseX = dx;
    // SDL counts scrolling away from the user as positive, hence the sign change: dy 1 becomes -1.
    e.wheel.preciseY = -dy;
    e.wheel.x = int(dx);
    // The whole-number fields truncate, so dy 0.5 gives 0 here and survives only in preciseY as
    // -0.5.
    e.wheel.y = int(-dy);
    SDL_PushEvent(&e);
}

void SdlInput::focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

}  // namespace host::script
