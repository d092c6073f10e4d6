#pragma once
#include <array>
#include <string>

struct SDL_Cursor;

namespace host {

// Shows the system cursor a scene node asks for by its CSS name ("pointer",
// "text", "move"...). Unknown names show the arrow; "none" hides the cursor.
// Cursors are made on first use and kept; where the video driver has none
// (offscreen), the request is remembered and nothing else happens.
class SystemCursors {
public:
    SystemCursors() = default;
    ~SystemCursors();
    SystemCursors(const SystemCursors&) = delete;
    SystemCursors& operator=(const SystemCursors&) = delete;

    void show(const std::string& cssName);
    const std::string& shown() const { return shown_; }

    // The SDL system cursor for a CSS cursor name; -1 for "none".
    static int kindOf(const std::string& cssName);

private:
    static constexpr std::size_t kKinds = 12;  // SDL_NUM_SYSTEM_CURSORS
    std::array<SDL_Cursor*, kKinds> cursors_{};
    std::string shown_ = "default";
};

}  // namespace host
