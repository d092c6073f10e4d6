/*
 * Converts received bytes to UTF-8 and converts between UTF-8 and UTF-16. decoder tries the cheap
 * route first: bytes that are plain ASCII or pass the strict check are copied as they are.
 * Anything else is decoded leniently to UTF-16 units and encoded again, which joins surrogate
 * pairs on the way. The strict check runs on a table built at compile time from the automaton, and
 * the functions share no changing state.
 */
#include "Utf8Nyx.h"

#include <array>
#include <cstring>

namespace utf8nyx {
namespace {

// A UTF-8 automaton over byte classes; state 0 accepts, 12 rejects (and absorbs).
constexpr std::uint8_t AUTOMATE[364] = {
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

// The automaton again, one 64-bit row per byte: six bits per state giving the next
// state's offset. The next state then depends on the current one through a shift
// only, so the check runs about a byte per two cycles instead of per table load.
constexpr std::array<std::uint64_t, 256> construireLignes() {
    std::array<std::uint64_t, 256> lignes{};
    for (int octet = 0; octet < 256; ++octet) {
        // Nine states of six bits take 54 bits, so a row fits in one 64-bit word.
        for (std::uint32_t etat = 0; etat < 9; ++etat) {
            // States in AUTOMATE are multiples of 12, hence the division to get an index from 0 to
            // 8. Byte C3 has class 2, and state 0 leads to 24, index 2, so offset 12 goes into the
            // lowest six bits of its row.
            const std::uint32_t suivant = AUTOMATE[256 + etat * 12 + AUTOMATE[octet]] / 12;
            lignes[static_cast<std::size_t>(octet)] |= std::uint64_t{suivant * 6} << (etat * 6);
        }
    }
    return lignes;
}
constexpr std::array<std::uint64_t, 256> LIGNES = construireLignes();


// Looks for a set high bit, eight bytes at a time and then one by one: 19 bytes take two words and
// three single bytes. An empty text counts as ASCII.
bool estAscii(const std::uint8_t* p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t mot;
        // memcpy because the address need not be aligned for a 64-bit read.
        std::memcpy(&mot, p + i, 8);
        if (mot & 0x8080808080808080ull) return false;
    }
    for (; i < n; ++i)
        if (p[i] & 0x80) return false;
    return true;
}

// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool estUtf8Valide(const std::uint8_t* p, std::size_t n) {
    std::uint64_t etat = 0;
    // The low six bits are the current state's offset, and the shift brings the next state's
    // offset down to them. The bits above are leftovers of the row, so the mask is needed at each
    // use.
    for (std::size_t i = 0; i < n; ++i) etat = LIGNES[p[i]] >> (etat & 63);
    // One test at the end is enough because the reject state never leaves itself. A text cut
    // inside a character ends in another state and is refused too.
    return (etat & 63) == 0;
}

// Characters above U+FFFF become a surrogate pair: for U+1F600 the rest is 0xF600, which gives
// D83D and DE00. Four lenient bytes can encode up to 0x1FFFFF, so values beyond U+10FFFF become
// U+FFFD.
void ajouterUnite(std::u16string& u, std::uint32_t cp) {
    if (cp < 0x10000) {
        u.push_back(static_cast<char16_t>(cp));
    } else if (cp <= 0x10FFFF) {
        cp -= 0x10000;
        u.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        u.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        u.push_back(u'\uFFFD');
    }
}

// The protocol's own decoding, for bytes that are not well-formed UTF-8.
std::u16string decoderIndulgent(const std::uint8_t* p, std::size_t n) {
    // Bytes past the end read as 0, so a sequence cut short still gives a unit and nothing is read
    // outside the buffer.
    auto octet = [&](std::size_t i) -> std::uint32_t { return i < n ? p[i] : 0; };
    std::u16string u;
    std::size_t i = 0;
    while (i < n) {
        const std::uint32_t c1 = p[i];
        if (c1 < 0x80) {
            u.push_back(static_cast<char16_t>(c1));
            i += 1;
        } else if (c1 >= 0xC0 && c1 <= 0xDF) {
            // The following byte is masked, not checked, and is consumed either way: C3 41 gives
            // U+00C1 and the "A" is gone.
            u.push_back(static_cast<char16_t>((c1 & 0x1F) << 6 | (octet(i + 1) & 0x3F)));
            i += 2;
        } else if (c1 >= 0xF0) {
            ajouterUnite(u, (c1 & 0x07) << 18 | (octet(i + 1) & 0x3F) << 12 | (octet(i + 2) & 0x3F) << 6 |
                                (octet(i + 3) & 0x3F));
            i += 4;
        } else {
            // Takes the lead bytes E0 to EF and also stray continuation bytes 80 to BF, both as
            // three bytes. A surrogate such as ED A0 80 comes out as the single unit D800.
            u.push_back(static_cast<char16_t>((c1 & 0x0F) << 12 | (octet(i + 1) & 0x3F) << 6 | (octet(i + 2) & 0x3F)));
            i += 3;
        }
    }
    return u;
}

// Does not single out surrogates: a lone one takes the three-byte branch. Callers pass at most
// 0x10FFFF, so four bytes are enough.
void ajouterUtf8(std::string& s, std::uint32_t cp) {
    if (cp < 0x80) {
        s.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        s.push_back(static_cast<char>(0xC0 | cp >> 6));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | cp >> 12));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | cp >> 18));
        s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

void decoder(std::span<const std::uint8_t> octets, std::string& sortie) {
    const auto* p = octets.data();
    const std::size_t n = octets.size();
    if (estAscii(p, n) || estUtf8Valide(p, n)) {
        sortie.assign(reinterpret_cast<const char*>(p), n);
        return;
    }
    // A pair sent as two three-byte surrogates is merged here: ED A0 BD ED B8 80 becomes F0 9F 98
    // 80.
    sortie = depuisUtf16(decoderIndulgent(p, n));
}

std::size_t longueurTronquee(std::string_view texte, std::size_t max) {
    if (texte.size() <= max) return texte.size();
    // texte[fin] is the first byte left out. While it is a continuation byte the cut lies inside a
    // character and moves back: C3 A9 C3 A9 with max 3 gives 2.
    std::size_t fin = max;
    while (fin > 0 && (static_cast<std::uint8_t>(texte[fin]) & 0xC0) == 0x80) --fin;
    return fin;
}

std::u16string versUtf16(std::string_view texte) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(texte.data());
    if (estAscii(p, texte.size())) return {texte.begin(), texte.end()};
    // The lenient decoder is used even for valid text, where it gives the usual result, because
    // stored text may hold three-byte surrogates.
    return decoderIndulgent(p, texte.size());
}

std::string depuisUtf16(std::u16string_view u) {
    std::string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        std::uint32_t cp = u[i];
        // The bound is tested before the next unit is read, so a high surrogate at the very end is
        // encoded alone.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            cp = 0x10000 + ((cp & 0x3FF) << 10) + (u[i + 1] & 0x3FF);
            ++i;
        }
        ajouterUtf8(s, cp);
    }
    return s;
}

}  // namespace utf8nyx
