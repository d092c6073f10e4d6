/*
 * Carries text to and from the desktop clipboard through SDL, logging a failed write.
 */
#include "platform/app/Clipboard.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace platform {

void SdlClipboard::setText(std::string_view text) {
    std::string copy(text);  // SDL wants a terminated string
    if (SDL_SetClipboardText(copy.c_str()) != 0) spdlog::warn("[clipboard] cannot set text: {}", SDL_GetError());
}

std::string SdlClipboard::text() const {
    if (!SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    if (!raw) return {};
    std::string out(raw);
    // SDL hands over ownership of the buffer, so it is freed once copied.
    SDL_free(raw);
    return out;
}

}  // namespace platform
