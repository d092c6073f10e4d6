/*
 * Turns CSS cursor names into SDL system cursors and shows them. show skips a name that is already
 * in place, asks kindOf for the SDL number and creates the cursor in that slot on first use; the
 * destructor frees the ones that were made.
 */
#include "host/SystemCursors.h"

#include <string_view>
#include <utility>

#include <SDL2/SDL.h>

namespace host {

// The header writes the slot count as a plain 12 to do without SDL's headers. kindOf's results
// index that array, so a different count in SDL must stop the build.
static_assert(SDL_NUM_SYSTEM_CURSORS == 12);

SystemCursors::~SystemCursors() {
    for (SDL_Cursor* c : cursors_)
        if (c) SDL_FreeCursor(c);
}

int SystemCursors::kindOf(const std::string& cssName) {
    static constexpr std::pair<std::string_view, int> kNames[] = {
        {"none", -1},
        {"pointer", SDL_SYSTEM_CURSOR_HAND},
        {"grab", SDL_SYSTEM_CURSOR_HAND},
        {"grabbing", SDL_SYSTEM_CURSOR_SIZEALL},
        {"text", SDL_SYSTEM_CURSOR_IBEAM},
        {"vertical-text", SDL_SYSTEM_CURSOR_IBEAM},
        {"move", SDL_SYSTEM_CURSOR_SIZEALL},
        {"all-scroll", SDL_SYSTEM_CURSOR_SIZEALL},
        {"wait", SDL_SYSTEM_CURSOR_WAIT},
        {"progress", SDL_SYSTEM_CURSOR_WAITARROW},
        {"crosshair", SDL_SYSTEM_CURSOR_CROSSHAIR},
        {"not-allowed", SDL_SYSTEM_CURSOR_NO},
        {"no-drop", SDL_SYSTEM_CURSOR_NO},
        {"ew-resize", SDL_SYSTEM_CURSOR_SIZEWE},
        {"col-resize", SDL_SYSTEM_CURSOR_SIZEWE},
        {"e-resize", SDL_SYSTEM_CURSOR_SIZEWE},
        {"w-resize", SDL_SYSTEM_CURSOR_SIZEWE},
        {"ns-resize", SDL_SYSTEM_CURSOR_SIZENS},
        {"row-resize", SDL_SYSTEM_CURSOR_SIZENS},
        {"n-resize", SDL_SYSTEM_CURSOR_SIZENS},
        {"s-resize", SDL_SYSTEM_CURSOR_SIZENS},
        {"nwse-resize", SDL_SYSTEM_CURSOR_SIZENWSE},
        {"nw-resize", SDL_SYSTEM_CURSOR_SIZENWSE},
        {"se-resize", SDL_SYSTEM_CURSOR_SIZENWSE},
        {"nesw-resize", SDL_SYSTEM_CURSOR_SIZENESW},
        {"ne-resize", SDL_SYSTEM_CURSOR_SIZENESW},
        {"sw-resize", SDL_SYSTEM_CURSOR_SIZENESW},
    };
    // The match is exact and case-sensitive; "default" is not listed and so falls through to the
    // arrow.
    for (const auto& [name, kind] : kNames)
        if (name == cssName) return kind;
    return SDL_SYSTEM_CURSOR_ARROW;
}

void SystemCursors::show(const std::string& cssName) {
    // shown_ starts as "default", so a first request for that name returns here and creates
    // nothing.
    if (cssName == shown_) return;
    shown_ = cssName;
    const int kind = kindOf(cssName);
    SDL_ShowCursor(kind < 0 ? SDL_DISABLE : SDL_ENABLE);
    // -1 must not go further: converted to std::size_t it would index far outside the array.
    if (kind < 0) return;
    // A reference to the slot, so a new cursor is kept for later calls. Names of the same kind
    // share it: "pointer" and "grab" both use the hand.
    SDL_Cursor*& cursor = cursors_[std::size_t(kind)];
    if (!cursor) cursor = SDL_CreateSystemCursor(SDL_SystemCursor(kind));
    if (cursor) SDL_SetCursor(cursor);
}

}  // namespace host
