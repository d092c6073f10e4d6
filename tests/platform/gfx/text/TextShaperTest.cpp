/*
 * Shapes and lays out text with real fonts and checks the result: metrics, wrapping, alignment,
 * bidirectional order, font fallback, registered fonts and broken UTF-8. The fixture shares one
 * font library, one shaper and one layout within a test. Each call to the shaper writes into that
 * layout, so a test must read or copy what it needs before the next call.
 */
#include "platform/gfx/text/TextShaper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace platform::text {
namespace {

class TextShaperTest : public ::testing::Test {
protected:
    // Wrapping is on only for a positive width, so the default of 0 means one line per paragraph.
    LayoutOptions options(float wrapWidth = 0) {
        LayoutOptions o;
        o.font.size = 16;
        o.wordWrap = wrapWidth > 0;
        o.wrapWidth = wrapWidth;
        return o;
    }
    // Overrides the size in the given options with 16. The result stays in the fixture's layout,
    // so callers can go on to check its lines and heights.
    float widthOf(const std::string& text, LayoutOptions o = {}) {
        o.font.size = 16;
        shaper.layout(text, o, layout);
        return layout.width;
    }
    std::uint32_t glyphOf(FontId font, char32_t c) { return fonts.font(font).glyphIndex(c); }
    // The characters of each line, as UTF-8 slices of the source (ASCII in these tests).
    std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        // The line's offsets index bytes of the source text. Newlines and the spaces hanging at a
        // wrap lie outside the slice.
        for (const LayoutLine& l : layout.lines) out.push_back(text.substr(l.textBegin, l.textEnd - l.textBegin));
        return out;
    }

    FontLibrary fonts;
    TextShaper shaper{fonts};
    TextLayout layout;
};

TEST_F(TextShaperTest, MeasuresOneLineWithTheFontsMetrics) {
    const float m = widthOf("M");
    EXPECT_GT(m, 8);
    EXPECT_NEAR(widthOf("MMMM"), 4 * m, 0.01);
    EXPECT_GT(layout.ascent, 10);
    EXPECT_GT(layout.descent, 2);
    EXPECT_NEAR(layout.lineHeight, layout.ascent + layout.descent, 1);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.height, layout.lineHeight);
    EXPECT_NEAR(layout.lines[0].baseline, layout.ascent, 0.5);

    LayoutOptions spaced;
    spaced.letterSpacing = 3;
    // Four letters gain 4 * 3 = 12, so the spacing is also added after the last one.
    EXPECT_NEAR(widthOf("MMMM", spaced), 4 * m + 12, 0.01);

    EXPECT_FLOAT_EQ(widthOf("a\tb"), widthOf("a b"));  // a tab shows as a space, not a missing-glyph box
    EXPECT_FLOAT_EQ(widthOf(""), 0);
    EXPECT_EQ(layout.lines.size(), 1u);  // an empty text is one empty line high
    EXPECT_GT(layout.height, 0);
}

TEST_F(TextShaperTest, WrapsAtOpportunitiesAndBreaksLongWordsByCharacter) {
    // Wrap widths are measured with the same font instead of being fixed numbers, so the cases do
    // not depend on exact advances.
    const float word = widthOf("aaa bbb");
    const float abc = widthOf("abc");
    struct Case {
        const char* name;
        std::string text;
        float wrap;
        std::vector<std::string> expected;
    };
    // The first case wraps at exactly the width of "aaa bbb", so a line that just fits must not be
    // broken. A final newline opens one more, empty line. Even a width of 1 must put a letter on
    // each line, since otherwise the layout could make no progress.
    const Case cases[] = {
        {"fits exactly", "aaa bbb ccc", word, {"aaa bbb", "ccc"}},
        {"no wrap", "aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"long word by character", "abcabcabca", abc + 1, {"abc", "abc", "abc", "a"}},
        {"long word after a short one", "ab abcabca", abc + 1, {"ab", "abc", "abc", "a"}},
        {"hyphen", "ab-cd", widthOf("ab-") + 1, {"ab-", "cd"}},
        {"newlines", "a\nb\n", 0, {"a", "b", ""}},
        {"blank lines", "a\n\nb", 0, {"a", "", "b"}},
        {"spaces hang", "aaa      bbb", word, {"aaa", "bbb"}},
        {"narrower than a letter", "ab", 1, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shaper.layout(c.text, options(c.wrap), layout);
        EXPECT_EQ(lines(c.text), c.expected);
        EXPECT_FLOAT_EQ(layout.height, float(c.expected.size()) * layout.lineHeight);
        for (std::size_t i = 1; i < layout.lines.size(); ++i)
            EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline, layout.lineHeight, 0.01);
    }
}

TEST_F(TextShaperTest, AlignsLinesWithinTheWidestAndHonoursLineHeight) {
    const std::string text = "a\nwide line";
    // The factor is the share of the free space placed left of the line: none, half or all of it.
    for (auto [align, factor] : {std::pair{Align::Left, 0.f}, {Align::Center, 0.5f}, {Align::Right, 1.f}}) {
        SCOPED_TRACE(factor);
        LayoutOptions o = options();
        o.align = align;
        o.lineHeight = 30;
        shaper.layout(text, o, layout);
        ASSERT_EQ(layout.lines.size(), 2u);
        const LayoutLine& a = layout.lines[0];
        EXPECT_FLOAT_EQ(layout.width, layout.lines[1].width);
        EXPECT_NEAR(a.x, (layout.width - a.width) * factor, 0.01);
        EXPECT_NEAR(layout.glyphs[a.firstGlyph].x, a.x, 1.5);  // 'a' has a small left bearing at most
        EXPECT_FLOAT_EQ(layout.height, 60);
        // The space left over by the font's height is split evenly above and below. With an ascent
        // of 15 and a descent of 4, a line height of 30 leaves 11, which puts the baseline at 5.5
        // + 15 = 20.5.
        EXPECT_NEAR(a.baseline, (30 - layout.ascent - layout.descent) / 2 + layout.ascent, 0.01);
    }
}

TEST_F(TextShaperTest, RightToLeftRunsAreReorderedVisually) {
    // Hebrew alef, bet inside an English sentence, and a Hebrew paragraph.
    shaper.layout("x \u05D0\u05D1 y", options(), layout);
    EXPECT_FALSE(layout.rightToLeft);
    // Kept because the Hebrew letters may come from a fallback font, and a glyph index means
    // something only within its own font.
    const FontId hebrew = layout.glyphs[2].font;
    ASSERT_EQ(layout.glyphs.size(), 6u);
    // The glyphs are stored from left to right. The source order x, space, alef, bet, space, y
    // becomes x, space, bet, alef, space, y, which puts bet at index 2.
    EXPECT_EQ(layout.glyphs[2].glyph, glyphOf(hebrew, U'\u05D1'));  // bet is drawn left of alef
    EXPECT_EQ(layout.glyphs[3].glyph, glyphOf(hebrew, U'\u05D0'));
    EXPECT_LT(layout.glyphs[2].x, layout.glyphs[3].x);

    shaper.layout("\u05D0\u05D1 ok", options(), layout);
    EXPECT_TRUE(layout.rightToLeft);
    // Alef is the first strong character and makes the paragraph right-to-left. It therefore ends
    // up last in the array, at the right edge, while "ok" keeps its inner order on the left.
    EXPECT_EQ(layout.glyphs[0].glyph, glyphOf(layout.glyphs[0].font, U'o'));  // the English run is leftmost
    EXPECT_EQ(layout.glyphs.back().glyph, glyphOf(hebrew, U'\u05D0'));

    // Numbers keep their order inside a right-to-left paragraph; the closing mark goes to the far left.
    shaper.layout("\u05D0 12!", options(), layout);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const char32_t visual[] = {U'!', U'1', U'2', U' ', U'\u05D0'};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(layout.glyphs[i].glyph, glyphOf(layout.glyphs[i].font, visual[i])) << i;

    // Each paragraph takes its direction from its own first strong character.
    shaper.layout("a b\n\u05D0 12!", options(), layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    // The layout's own flag follows the first paragraph, although the second one runs the other
    // way.
    EXPECT_FALSE(layout.rightToLeft);
    const LayoutLine& second = layout.lines[1];
    ASSERT_EQ(second.glyphCount, 5u);
    for (int i = 0; i < 5; ++i) {
        // All lines share one glyph array, so an index within a line has to be offset by the
        // line's firstGlyph.
        const PlacedGlyph& g = layout.glyphs[second.firstGlyph + std::uint32_t(i)];
        EXPECT_EQ(g.glyph, glyphOf(g.font, visual[i])) << "second line, glyph " << i;
    }

    // Forced directions override the first strong character.
    shaper.shape("ab", {}, Direction::RightToLeft, layout);
    EXPECT_TRUE(layout.rightToLeft);
    EXPECT_LT(layout.glyphs[0].x, layout.glyphs[1].x);  // Latin letters still run left to right
}

TEST_F(TextShaperTest, MissingGlyphsAndFamiliesFallBack) {
    FontSpec serif;
    serif.families = {"DejaVu Serif"};
    serif.size = 16;
    shaper.shape("a\u05D0", serif, Direction::LeftToRight, layout);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    EXPECT_EQ(fonts.font(layout.glyphs[0].font).family(), "DejaVu Serif");
    EXPECT_NE(layout.glyphs[1].font, layout.glyphs[0].font);  // the serif face has no Hebrew
    // Index 0 is the missing-glyph box, so a nonzero index shows that the fallback font really has
    // the letter.
    EXPECT_NE(layout.glyphs[1].glyph, 0u);

    FontSpec missing;
    missing.families = {"No Such Family", "Nor This One"};
    EXPECT_EQ(fonts.font(fonts.primary(missing)).family(), FontLibrary::kDefaultFamily);
    // Families are tried in order, and an unknown name is skipped instead of ending the search at
    // the default.
    missing.families = {"No Such Family", "DejaVu Serif"};
    EXPECT_EQ(fonts.font(fonts.primary(missing)).family(), "DejaVu Serif");
    missing.families = {"monospace"};
    EXPECT_EQ(fonts.font(fonts.primary(missing)).family(), "DejaVu Sans Mono");
}

TEST_F(TextShaperTest, RegisteredFontsAreFoundByFamilyAndBadBytesAreRefused) {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bytes.empty());
    FontSpec fontSpec;
    fontSpec.families = {"Burrow Mono"};
    // Must stay the same after a refused registration and change after a successful one.
    const auto generation = fonts.generation();
    std::string error;
    EXPECT_FALSE(fonts.registerFont("Burrow Mono", {1, 2, 3, 4}, 400, false, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(fonts.generation(), generation);
    EXPECT_EQ(fonts.font(fonts.primary(fontSpec)).family(), FontLibrary::kDefaultFamily);

    ASSERT_TRUE(fonts.registerFont("Burrow Mono", std::move(bytes), 400, false, error)) << error;
    EXPECT_NE(fonts.generation(), generation);
    // The font is found under the name it was registered with, not under the family name of the
    // file it was read from.
    EXPECT_EQ(fonts.font(fonts.primary(fontSpec)).family(), "Burrow Mono");
    fontSpec.size = 16;
    LayoutOptions mono;
    mono.font = fontSpec;
    shaper.layout("iiii", mono, layout);
    const float narrow = layout.width;
    shaper.layout("MMMM", mono, layout);
    EXPECT_FLOAT_EQ(narrow, layout.width);  // really the monospaced face
}

TEST_F(TextShaperTest, InvalidUtf8ShowsReplacementCharacters) {
    // The cases are a byte that never occurs in UTF-8, a two-byte sequence cut short, an encoded
    // surrogate, a four-byte sequence cut short and an overlong form. The literals are split
    // before "b" because a hex escape would otherwise take it in as another digit.
    const std::string cases[] = {"a\xFF" "b", "a\xC3" "b", "a\xED\xA0\x80" "b", "a\xF0\x9F\x98" "b", "a\xC0\xAF" "b"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        shaper.layout(text, options(), layout);
        // Only a minimum is asked for: 'a', at least one replacement character and 'b'. How many
        // replacements a bad sequence yields is left open.
        ASSERT_GE(layout.glyphs.size(), 3u);
        const FontId f = layout.glyphs[1].font;
        EXPECT_EQ(layout.glyphs[1].glyph, glyphOf(f, U'\uFFFD'));
        EXPECT_EQ(layout.glyphs.back().glyph, glyphOf(layout.glyphs.back().font, U'b'));
    }
}

}  // namespace
}  // namespace platform::text
