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

inline std::size_t characterCount(std::string_view text) {
    std::size_t characters = 0;
    for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters;
}

// The bytes of the control character at `i` (C0, DEL, or C1 as U+0080..U+009F
// in UTF-8), or 0. Texts come from the decoder, so 0xC2 always leads a character.
inline std::size_t controlCharacterAt(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (byte(i) < 0x20 || byte(i) == 0x7F) return 1;
    if (byte(i) == 0xC2 && i + 1 < text.size() && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
    return 0;
}

// Control characters, line breaks included: a name is one line of visible text.
inline bool hasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (controlCharacterAt(text, i)) return true;
    return false;
}

// Chat lines lose their control characters: the lenient decoding of invalid
// UTF-8 can make NUL and others, which no other player should receive.
inline std::string withoutControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t control = controlCharacterAt(text, i);
        if (!control) out += text[i];
        i += control ? control : 1;
    }
    return out;
}

inline std::string trimmed(std::string_view text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

inline bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}
