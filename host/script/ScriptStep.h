#pragma once
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "platform/app/InputEvent.h"

namespace host::script {

enum class StepKind {
    WaitText, WaitGone, ClickText, Click, Type, Key, Wait, Screenshot, ExpectText, Resize,
    // input
    Hold, KeyDown, KeyUp, RightClick, RightClickText, Wheel, Drag, FocusOut, FocusIn, ClickWorld,
    // waits on what the game writes
    WaitOutput, WaitChat,
};

// A point of a step: window pixels, or percent of the window with "%"; world
// units for a click in the world.
struct ScriptPoint {
    double x = 0, y = 0;
    bool xPercent = false, yPercent = false;
};

// One parsed line of a scripted run.
struct ScriptStep {
    StepKind kind = StepKind::Wait;
    int line = 0;            // 1-based, in the script file
    std::string source;      // the line as written, for messages
    std::string text;        // text to find or type; screenshot file name (with ".png")
    double x = 0, y = 0;     // click position (window pixels, or percent of the window) or resize size
    bool xPercent = false, yPercent = false;
    ScriptPoint to;          // drag: where the button is released
    int moves = 0;           // drag: pointer moves between press and release, one a frame
    double dx = 0, dy = 0;   // wheel, as pages count it: positive dy scrolls towards the user
    bool atPointer = true;   // wheel: where the pointer is, else at (x, y)
    double timeoutMs = 0;    // text, output and chat waits; clicks on a text
    double waitMs = 0;       // wait; hold: how long the key stays down
    platform::KeyEvent key;  // the press (down set); the release is the same with down cleared
    std::vector<platform::KeyEvent> modifiers;  // wheel: keys held around it, pressed in order
    std::shared_ptr<const std::regex> pattern;  // wait-output: a regex instead of a substring
};

// Where a step stands after a frame.
enum class Outcome { Pending, Done, DoneNextFrame, Failed };

}  // namespace host::script
