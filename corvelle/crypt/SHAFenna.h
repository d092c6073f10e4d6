#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// SHA-256 of a text taken as the low byte of each UTF-16 code unit (characters
// above U+00FF keep only their low byte; nothing is UTF-8 encoded).
class SHAFenna {
public:
    // 64 lower-case hexadecimal characters.
    static std::string hash(std::string_view texte);

    static std::array<std::uint8_t, 32> sha256(std::span<const std::uint8_t> octets);
    static std::string octetsBas(std::string_view texte);  // the low byte of each UTF-16 unit
};
