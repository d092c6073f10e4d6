#pragma once

#include "platform/ui/StyleSheet.h"

namespace platform::ui {

// The controls' defaults, as a browser's own sheet gives them: add it to the
// document before the program's sheets, which then override it.
StyleSheet controlStyleSheet();

}  // namespace platform::ui
