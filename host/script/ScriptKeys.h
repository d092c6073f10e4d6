#pragma once
#include <optional>
#include <string_view>

#include "platform/app/InputEvent.h"

namespace host::script {

// The press of a key named as pages name its value ("Enter", "a", "F5"; "Space"
// for " "), with modifiers in front ("Ctrl+a", "Shift+Tab"), and its physical
// location on a US layout. Nothing for a name no key has.
std::optional<platform::KeyEvent> scriptKey(std::string_view name);

}  // namespace host::script
