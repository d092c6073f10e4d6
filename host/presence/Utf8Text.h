#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace host::presence {

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool isValidUtf8(std::span<const std::uint8_t> bytes);

// Empty, or only Unicode white space (the White_Space property). Invalid UTF-8 is
// not blank: it is text, if broken text.
bool isBlank(std::string_view text);

}  // namespace host::presence
