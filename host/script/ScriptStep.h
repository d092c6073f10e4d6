#pragma once
#include <string>

#include "platform/app/InputEvent.h"

namespace host::script {

enum class StepKind { WaitText, WaitGone, ClickText, Click, Type, Key, Wait, Screenshot, ExpectText, Resize };

// One parsed line of a scripted run.
struct ScriptStep {
    StepKind kind = StepKind::Wait;
    int line = 0;            // 1-based, in the script file
    std::string source;      // the line as written, for messages
    std::string text;        // text to find or type; screenshot file name (with ".png")
    double x = 0, y = 0;     // click position (window pixels, or percent of the window) or resize size
    bool xPercent = false, yPercent = false;
    double timeoutMs = 0;    // text waits and clicks on a text
    double waitMs = 0;       // wait
    platform::KeyEvent key;  // key: the press (down set); the release is the same with down cleared
};

}  // namespace host::script
