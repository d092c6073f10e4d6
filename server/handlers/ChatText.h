#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The first `maxCharacters` characters of a UTF-8 text, cut between characters.
inline std::string cutToCharacters(std::string_view text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && characters++ == maxCharacters) return std::string(text.substr(0, i));
    }
    return std::string(text);
}

inline bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
