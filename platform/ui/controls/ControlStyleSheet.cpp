/*
 * Parses the built-in rules that lay out input and select and hide option elements.
 */
#include "platform/ui/controls/ControlStyleSheet.h"

namespace platform::ui {

StyleSheet controlStyleSheet() {
    return StyleSheet::parse(R"(
input, select { display: inline-block; }
select { box-sizing: border-box; }
option, optgroup { display: none; }
)", "controls");
}

}  // namespace platform::ui
