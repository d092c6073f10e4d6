#include "platform/app/KeyNames.h"

#include <SDL.h>

#include <cctype>
#include <utility>

namespace platform {
namespace {

const std::pair<SDL_Keycode, const char*> kSpecialKeys[] = {
    {SDLK_RETURN, "Enter"},     {SDLK_ESCAPE, "Escape"},      {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},          {SDLK_SPACE, " "},            {SDLK_DELETE, "Delete"},
    {SDLK_LEFT, "ArrowLeft"},   {SDLK_RIGHT, "ArrowRight"},   {SDLK_UP, "ArrowUp"},
    {SDLK_DOWN, "ArrowDown"},   {SDLK_LSHIFT, "Shift"},       {SDLK_RSHIFT, "Shift"},
    {SDLK_LCTRL, "Control"},    {SDLK_RCTRL, "Control"},      {SDLK_LALT, "Alt"},
    {SDLK_RALT, "Alt"},         {SDLK_LGUI, "Meta"},          {SDLK_RGUI, "Meta"},
    {SDLK_HOME, "Home"},        {SDLK_END, "End"},            {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"}, {SDLK_INSERT, "Insert"},     {SDLK_KP_ENTER, "Enter"},
};

const std::pair<SDL_Scancode, const char*> kSpecialCodes[] = {
    {SDL_SCANCODE_RETURN, "Enter"},       {SDL_SCANCODE_ESCAPE, "Escape"},
    {SDL_SCANCODE_BACKSPACE, "Backspace"}, {SDL_SCANCODE_TAB, "Tab"},
    {SDL_SCANCODE_SPACE, "Space"},        {SDL_SCANCODE_LEFT, "ArrowLeft"},
    {SDL_SCANCODE_RIGHT, "ArrowRight"},   {SDL_SCANCODE_UP, "ArrowUp"},
    {SDL_SCANCODE_DOWN, "ArrowDown"},     {SDL_SCANCODE_LSHIFT, "ShiftLeft"},
    {SDL_SCANCODE_RSHIFT, "ShiftRight"},  {SDL_SCANCODE_LCTRL, "ControlLeft"},
    {SDL_SCANCODE_RCTRL, "ControlRight"}, {SDL_SCANCODE_LALT, "AltLeft"},
    {SDL_SCANCODE_RALT, "AltRight"},      {SDL_SCANCODE_DELETE, "Delete"},
};

}  // namespace

std::string keyValueName(int keycode, bool shift) {
    for (const auto& [k, name] : kSpecialKeys)
        if (k == keycode) return name;
    if (keycode > 32 && keycode < 127) {
        char c = static_cast<char>(keycode);
        if (shift && std::isalpha(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return std::string(1, c);
    }
    return SDL_GetKeyName(keycode);
}

std::string keyCodeName(int scancode) {
    for (const auto& [s, name] : kSpecialCodes)
        if (s == scancode) return name;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return std::string("Key") + static_cast<char>('A' + (scancode - SDL_SCANCODE_A));
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return std::string("Digit") + static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return "Digit0";
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

}  // namespace platform
