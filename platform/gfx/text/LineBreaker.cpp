/*
 * Decides whether a line may end before each character, in one forward pass that looks at the
 * characters on both sides of the gap and, for hyphens, at one further back. The tests run by
 * priority and the first that applies settles the gap, so their order is part of the rules.
 * Nothing is kept between calls.
 */
#include "platform/gfx/text/LineBreaker.h"

namespace platform::text {
namespace {

// Digits count as letters; the multiplication and division signs (0xD7, 0xF7) do not. So "A4-B5"
// may break after the hyphen, while " -5" may not.
bool isLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= 0xC0 && c != 0xD7 &&
                                                                                           c != 0xF7 && c < 0x2000);
}

// Closing punctuation and small kana that must not start a line.
bool noBreakBefore(char32_t c) {
    switch (c) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0x300D: case 0x300F:
        case 0x3009: case 0x300B: case 0x3011: case 0xFF09: case 0x30FC: case ')': case ']': case '}': case '!':
        case '?': case ',': case '.': case ':': case ';':
            return true;
        default:
            return false;
    }
}

bool noBreakAfter(char32_t c) {
    switch (c) {
        case 0x300C: case 0x300E: case 0x3008: case 0x300A: case 0x3010: case 0xFF08: case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

bool isHyphen(char32_t c) { return c == '-' || c == 0x2010 || c == 0x2012 || c == 0x2013 || c == 0xAD; }

}  // namespace

bool LineBreaker::isIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

void LineBreaker::opportunities(std::span<const char32_t> text, bool breakAll, std::vector<Break>& out) {
    // Index 0 keeps None, since the loop starts at 1.
    out.assign(text.size(), Break::None);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t prev = text[i - 1], cur = text[i];
        if (isNewline(prev)) {
            // CR LF is one break.
            if (!(prev == '\r' && cur == '\n')) out[i] = Break::Mandatory;
            continue;
        }
        if (isSpace(cur) || isNewline(cur) || noBreakAfter(prev)) continue;
        // Tested before closing punctuation, so "a )" may break ahead of the bracket.
        if (isSpace(prev)) {
            out[i] = Break::Allowed;
            continue;
        }
        if (noBreakBefore(cur)) continue;
        // breakAll gets here after the bracket and punctuation tests, so it does not override
        // them.
        const bool split = breakAll || isIdeographic(prev) || isIdeographic(cur) ||
                           (isHyphen(prev) && i >= 2 && isLetter(text[i - 2]) && isLetter(cur));
        if (split) out[i] = Break::Allowed;
    }
}

}  // namespace platform::text
