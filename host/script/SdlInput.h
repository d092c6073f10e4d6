#pragma once
#include <string>

#include "platform/app/InputEvent.h"

namespace host::script {

// Synthetic input put into SDL's event queue, so that it takes the path a
// player's input takes: the window translates it at the next loop turn, then the
// overlay and the game see it. Positions are window pixels. Main thread only,
// with the game window open.
class SdlInput {
public:
    // A key by its page names (value and physical location) and modifier flags;
    // down or up as key.down says. Keys with no scan code are not sent (false).
    static bool key(const platform::KeyEvent& key);
    // Text as typed: one event per character.
    static void text(const std::string& utf8);
    static void move(float x, float y);
    static void button(float x, float y, platform::PointerButton button, bool down);
    // Turns as pages count them: positive dy scrolls towards the user.
    static void wheel(float dx, float dy);
    static void focus(bool gained);
};

}  // namespace host::script
