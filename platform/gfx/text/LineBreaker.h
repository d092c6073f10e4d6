#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace platform::text {

// Where a line may end, before each character of a paragraph.
enum class Break : std::uint8_t { None, Allowed, Mandatory };

// Line-break opportunities after the spirit of UAX #14: after spaces and tabs,
// after a hyphen between letters, before and after ideographs and kana (but not
// before closing punctuation), and a mandatory break after a newline. With
// breakAll, any two characters may be split (CSS word-break: break-all).
class LineBreaker {
public:
    // out[i] tells whether a line may end before text[i]; out has text.size() entries.
    static void opportunities(std::span<const char32_t> text, bool breakAll, std::vector<Break>& out);

    static bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
    static bool isNewline(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }
    static bool isIdeographic(char32_t c);
};

}  // namespace platform::text
