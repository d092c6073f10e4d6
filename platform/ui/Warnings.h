#pragma once

#include <string>

namespace platform::ui {

// Logs a style or layout warning (tag "[ui]") the first time its text is seen;
// repeats are dropped so a bad value in a list of a thousand items logs once.
void warnOnce(const std::string& message);

}  // namespace platform::ui
