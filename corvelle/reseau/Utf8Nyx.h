#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Text conversions of the wire format. Texts are held as UTF-8; a lone UTF-16
// surrogate is kept as its 3-byte form so that what was received is sent back unchanged.
namespace utf8nyx {

// Decodes wire bytes with the protocol's lenient rules into UTF-8 (replaces sortie).
void decoder(std::span<const std::uint8_t> octets, std::string& sortie);
// Bytes of texte that fit in max bytes, cut at a character boundary.
std::size_t longueurTronquee(std::string_view texte, std::size_t max);
// UTF-16 code units of a UTF-8 text (3-byte surrogates give their unit).
std::u16string versUtf16(std::string_view texte);
// UTF-8 of UTF-16 code units (a high surrogate followed by a low one makes one character).
std::string depuisUtf16(std::u16string_view unites);

}  // namespace utf8nyx
