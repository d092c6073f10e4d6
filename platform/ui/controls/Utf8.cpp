/*
 * Steps through UTF-8 text by code points, caret stops and words, with all positions as byte
 * offsets. decode() is the base: the other walks advance by the length it reports, so a malformed
 * byte counts as one character everywhere. nextBoundary() groups code points into caret stops, and
 * prevBoundary() finds the stop before a position by running it from further back. The word
 * functions move by those stops and test the code point next to each.
 */
#include "platform/ui/controls/Utf8.h"

#include <algorithm>

namespace platform::ui::utf8 {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Code points that attach to the one before them.
bool extends(char32_t cp) {
    // Combining marks, variation selectors, emoji skin tones, tag characters and the zero width
    // joiner (U+200D).
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0020 && cp <= 0xE007F) || cp == 0x200D;
}

bool isRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

std::size_t nextCodePoint(std::string_view text, std::size_t pos) {
    std::size_t len = 1;
    decode(text, pos, &len);
    return pos + len;
}

std::size_t prevCodePoint(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    // Goes back over at most three continuation bytes, then decodes forward to check that the
    // sequence ends exactly at pos. For C3 A9 that gives the C3; for a stray A9 after "a" the
    // lengths disagree and only one byte is stepped over.
    std::size_t start = pos - 1;
    while (start > 0 && pos - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    std::size_t len = 1;
    decode(text, start, &len);
    return start + len == pos ? start : pos - 1;
}

}  // namespace

char32_t decode(std::string_view text, std::size_t pos, std::size_t* length) {
    auto fail = [&] {
        if (length) *length = 1;
        return kReplacement;
    };
    if (pos >= text.size()) return fail();
    auto c = static_cast<unsigned char>(text[pos]);
    // The high bits of the first byte give the length; 0 marks a byte that cannot start a
    // sequence.
    std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || pos + n > text.size()) return fail();
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t i = 1; i < n; ++i) {
        auto d = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(d)) return fail();
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by n. It rejects overlong forms: C0 80
    // would decode to 0, below the 0x80 needed for two bytes. The surrogate range is rejected too.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail();
    if (length) *length = n;
    return cp;
}

// The inverse of decode(): U+20AC becomes E2 82 AC. The code point is not checked, so the caller
// must pass a valid one.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        char32_t cp = decode(text, i, &len);
        // A real U+FFFD and a malformed byte look the same here, and both come out as U+FFFD. One
        // bad byte becomes three, so the result can be longer than the input.
        if (cp == kReplacement) append(out, cp);
        else out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

std::size_t countCodePoints(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); i = nextCodePoint(text, i)) ++n;
    return n;
}

// The result never splits a code point but can split a caret stop: for "e" followed by a combining
// accent, a count of 1 keeps the "e" alone.
std::size_t prefixBytes(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (; i < text.size() && count > 0; --count) i = nextCodePoint(text, i);
    return i;
}

std::size_t nextBoundary(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return text.size();
    char32_t first = decode(text, pos);
    std::size_t i = nextCodePoint(text, pos);
    // A flag is a pair of regional indicators, and exactly two are taken, so four in a row make
    // two stops.
    if (isRegionalIndicator(first) && i < text.size() && isRegionalIndicator(decode(text, i))) i = nextCodePoint(text, i);
    while (i < text.size()) {
        char32_t cp = decode(text, i);
        if (!extends(cp)) break;
        i = nextCodePoint(text, i);
        // The code point after a joiner belongs to the same stop: two four-byte emoji joined by
        // U+200D form one stop of 4 + 3 + 4 = 11 bytes.
        if (cp == 0x200D && i < text.size()) i = nextCodePoint(text, i);  // the joined emoji
    }
    return i;
}

std::size_t prevBoundary(std::string_view text, std::size_t pos) {
    if (pos == 0) return 0;
    if (pos > text.size()) return text.size();
    // Walk forward from a safe start: clusters are short, and this keeps the
    // two directions stopping at the same places.
    std::size_t start = pos;
    for (int back = 0; start > 0 && back < 32; ++back) start = prevCodePoint(text, start);
    while (start > 0 && extends(decode(text, start))) start = prevCodePoint(text, start);
    // Keeps the last stop before pos. In "a", "e", combining accent (4 bytes) the stops are 0, 1
    // and 4, so from 4 the answer is 1. A pos inside a cluster gives that cluster's start.
    std::size_t last = start;
    for (std::size_t i = start; i < pos; i = nextBoundary(text, i)) last = i;
    return last;
}

bool isWordCharacter(char32_t cp) {
    if (cp < 0x80) return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || cp == '_';
    // Outside ASCII a character counts as part of a word unless excluded here, so "é" does and an
    // em dash (U+2014) does not. Ideographs count too, so a run of them is one word.
    if (cp == 0xA0 || cp == 0xFFFD) return false;
    if ((cp >= 0x2000 && cp <= 0x206F) || (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xA1 && cp <= 0xBF)) return false;
    return cp != 0xD7 && cp != 0xF7;
}

namespace {

bool wordAfter(std::string_view text, std::size_t pos) { return pos < text.size() && isWordCharacter(decode(text, pos)); }
bool wordBefore(std::string_view text, std::size_t pos) {
    return pos > 0 && isWordCharacter(decode(text, prevCodePoint(text, pos)));
}

}  // namespace

// Skips what is not a word, then the word itself: in "foo, bar" position 8 leads to 5, and 5 leads
// to 0.
std::size_t prevWordStart(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    while (pos > 0 && !wordBefore(text, pos)) pos = prevBoundary(text, pos);
    while (pos > 0 && wordBefore(text, pos)) pos = prevBoundary(text, pos);
    return pos;
}

// The mirror of prevWordStart(): in "foo, bar" position 3 leads to 8. A pos past the end is
// returned as it is.
std::size_t nextWordEnd(std::string_view text, std::size_t pos) {
    while (pos < text.size() && !wordAfter(text, pos)) pos = nextBoundary(text, pos);
    while (pos < text.size() && wordAfter(text, pos)) pos = nextBoundary(text, pos);
    return pos;
}

std::pair<std::size_t, std::size_t> wordAt(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    if (text.empty()) return {0, 0};
    // The character after pos decides which kind of run is taken; at the end of the text it is the
    // one before. In "foo, bar" position 3 gives the run {3, 5} and position 8 gives the word {5,
    // 8}.
    bool word = pos < text.size() ? wordAfter(text, pos) : wordBefore(text, pos);
    std::size_t begin = pos, end = pos;
    auto same = [&](bool isWord) { return isWord == word; };
    while (begin > 0 && same(wordBefore(text, begin))) begin = prevBoundary(text, begin);
    while (end < text.size() && same(wordAfter(text, end))) end = nextBoundary(text, end);
    return {begin, end};
}

}  // namespace platform::ui::utf8
