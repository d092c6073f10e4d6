#pragma once
#include <string>

namespace platform {

// Page-style names of a key: its value ("a", "A", "Enter"), which follows the
// keyboard layout, and its physical location ("KeyA", "Enter"), which does not.
// Arguments are the windowing library's key and scan codes, passed as integers so
// that this header stays free of its types. Keys without a page name are
// "Unidentified".
std::string keyValueName(int keycode, bool shift, bool capsLock = false, bool numLock = true);
std::string keyCodeName(int scancode);

}  // namespace platform
