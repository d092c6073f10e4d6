#pragma once
#include <string>

namespace platform {

// Page-style names of a key: its value ("a", "A", "Enter") and its physical
// location ("KeyA", "Enter"). Arguments are the windowing library's key and scan
// codes, passed as integers so that this header stays free of its types.
std::string keyValueName(int keycode, bool shift);
std::string keyCodeName(int scancode);

}  // namespace platform
