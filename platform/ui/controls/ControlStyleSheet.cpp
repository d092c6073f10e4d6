#include "platform/ui/controls/ControlStyleSheet.h"

namespace platform::ui {

StyleSheet controlStyleSheet() {
    return StyleSheet::parse(R"(
input, select { display: inline-block; }
option, optgroup { display: none; }
)", "controls");
}

}  // namespace platform::ui
