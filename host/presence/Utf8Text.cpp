/*
 * Checks and classifies UTF-8 text by decoding it one code point at a time. Both public functions
 * drive the same decoder over an index that it moves forward, and stop at the first malformed
 * sequence.
 */
#include "host/presence/Utf8Text.h"

#include <optional>

namespace host::presence {

namespace {

// Decodes the code point at bytes[i], advancing i; nullopt when malformed.
std::optional<char32_t> next(std::span<const std::uint8_t> bytes, std::size_t& i) {
    // The caller must ensure i < bytes.size(); both loops below test it before each call.
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) return ++i, lead;
    int extra = 0;
    char32_t cp = 0, min = 0;
    if ((lead & 0xe0) == 0xc0) extra = 1, cp = lead & 0x1f, min = 0x80;
    else if ((lead & 0xf0) == 0xe0) extra = 2, cp = lead & 0x0f, min = 0x800;
    else if ((lead & 0xf8) == 0xf0) extra = 3, cp = lead & 0x07, min = 0x10000;
    else return std::nullopt;
    // Ensures i + extra is still inside the span. With 2 bytes left and a lead of 0xE2 (extra =
    // 2), 2 <= 2 refuses the cut-off sequence.
    if (bytes.size() - i <= static_cast<std::size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const std::uint8_t b = bytes[i + k];
        if ((b & 0xc0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b & 0x3f);
    }
    // min catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (cp < min || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
    i += extra + 1;
    return cp;
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f ||
           c == 0x3000;
}

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

bool isValidUtf8(std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (!next(bytes, i)) return false;
    return true;
}

bool isBlank(std::string_view text) {
    const auto bytes = asBytes(text);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto cp = next(bytes, i);
        if (!cp || !isWhiteSpace(*cp)) return false;
    }
    return true;
}

}  // namespace host::presence
