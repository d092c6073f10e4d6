#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Length.h"

namespace platform::ui {

// Parsing of the value syntax shared by the style properties. Functions return
// nullopt on anything invalid; none throws.
namespace value {

std::string_view trim(std::string_view s);
bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string lower(std::string_view s);

// Splits on top-level whitespace (sep == ' ') or on a top-level separator,
// leaving parentheses and quoted strings whole. Empty parts are dropped for ' '.
std::vector<std::string_view> split(std::string_view s, char sep = ' ');

std::optional<float> number(std::string_view s);
std::optional<int> integer(std::string_view s);

enum LengthFlags : unsigned {
    kAllowNegative = 1, kAllowPercent = 2, kAllowAuto = 4, kAllowNone = 8, kAllowIntrinsic = 16,
};
// Lengths as CSS writes them, calc() included; em/rem/vw/vh resolved from `ctx`.
std::optional<Length> length(std::string_view s, const LengthContext& ctx, unsigned flags);

// A time or an angle are not needed; percentages alone ("120%") or plain numbers.
std::optional<float> numberOrPercent(std::string_view s);  // 120% -> 1.2

// The inside of f(...) when `s` is exactly that call (name matched case-insensitively).
std::optional<std::string_view> function(std::string_view s, std::string_view name);
// The text of url(...), with or without quotes.
std::optional<std::string> url(std::string_view s);
std::string unquote(std::string_view s);

}  // namespace value
}  // namespace platform::ui
