/*
 * Checks where the line breaker lets a line end. Each case is passed through marked(), which
 * writes the breaker's per-character results into the text as visible signs, and the outcome is
 * compared with a hand-written string.
 */
#include "platform/gfx/text/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::text {
namespace {

// Renders the opportunities as the text with '|' where a line may end and '#'
// where it must, e.g. "well-|known".
std::u32string marked(const std::u32string& text, bool breakAll) {
    std::vector<Break> breaks;
    LineBreaker::opportunities(text, breakAll, breaks);
    std::u32string out;
    // Entry i describes the position before character i: in "a\nb" the mandatory break is entry 2,
    // in front of 'b'. The end of the text therefore gets no sign, even after a newline.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (breaks[i] == Break::Allowed) out += U'|';
        if (breaks[i] == Break::Mandatory) out += U'#';
        out += text[i];
    }
    return out;
}

TEST(LineBreakerTest, OpportunitiesFollowSpacesHyphensIdeographsAndNewlines) {
    struct Case {
        std::u32string text;
        bool breakAll;
        std::u32string expected;
    };
    const Case cases[] = {
        {U"hello world", false, U"hello |world"},
        {U"two  spaces", false, U"two  |spaces"},
        {U"well-known", false, U"well-|known"},
        {U"-5 and 3-", false, U"-5 |and |3-"},
        {U"日本語です", false, U"日|本|語|で|す"},
        {U"日本。次", false, U"日|本。|次"},
        {U"「日本」", false, U"「日|本」"},
        {U"ab日cd", false, U"ab|日|cd"},
        {U"abc", true, U"a|b|c"},
        {U"a\nb", false, U"a\n#b"},
        {U"a\r\nb", false, U"a\r\n#b"},
        {U"a\n\nb", false, U"a\n#\n#b"},
        {U"", false, U""},
        {U"word.", true, U"w|o|r|d."},
    };
    for (const Case& c : cases) {
        // Narrows each code point to one char, which is good enough for a trace label.
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_TRUE(marked(c.text, c.breakAll) == c.expected);
    }
}

}  // namespace
}  // namespace platform::text
