#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Text conversions of the wire format. Texts are held as UTF-8; a lone UTF-16
// surrogate is kept as its 3-byte form so that what was received is sent back unchanged.
namespace utf8nyx {

// A table-driven UTF-8 decoder (a small automaton over byte classes): no branch per
// byte, so mixed-script texts decode at an even pace. State 0 accepts, 12 rejects.
inline constexpr std::uint8_t AUTOMATE[364] = {
    // byte -> class
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    8, 8, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    10, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 3, 3, 11, 6, 6, 6, 5, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
    // state + class -> state
    0, 12, 24, 36, 60, 96, 84, 12, 12, 12, 48, 72, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
    12, 0, 12, 12, 12, 12, 12, 0, 12, 0, 12, 12, 12, 24, 12, 12, 12, 12, 12, 24, 12, 24, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, 12, 24, 12, 12, 12, 12, 12, 12, 12, 24, 12, 12,
    12, 12, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12, 12, 36, 12, 12, 12, 12, 12, 36, 12, 36, 12, 12,
    12, 36, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,
};
inline constexpr std::uint32_t ACCEPTE = 0;
inline constexpr std::uint32_t REJETE = 12;

// Feeds one byte; when etat comes back to ACCEPTE, point holds a whole code point.
inline std::uint32_t etape(std::uint32_t& etat, std::uint32_t& point, std::uint8_t octet) {
    const std::uint32_t classe = AUTOMATE[octet];
    point = etat != ACCEPTE ? (octet & 0x3Fu) | (point << 6) : (0xFFu >> classe) & octet;
    etat = AUTOMATE[256 + etat + classe];
    return etat;
}

// Decodes wire bytes with the protocol's lenient rules into UTF-8 (replaces sortie).
void decoder(std::span<const std::uint8_t> octets, std::string& sortie);
// Bytes of texte that fit in max bytes, cut at a character boundary.
std::size_t longueurTronquee(std::string_view texte, std::size_t max);
// UTF-16 code units of a UTF-8 text (3-byte surrogates give their unit).
std::u16string versUtf16(std::string_view texte);
// UTF-8 of UTF-16 code units (a high surrogate followed by a low one makes one character).
std::string depuisUtf16(std::u16string_view unites);

}  // namespace utf8nyx
