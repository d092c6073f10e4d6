/*
 * Exercises the glyph atlas with real fonts: the caching of rasterised glyphs, the limits on size
 * and blur, and the clearing of full pages. The fixture turns characters into glyph indices
 * through the library's primary font, and each test builds its own atlas with the page size and
 * page count it needs.
 */
#include "platform/gfx/text/GlyphAtlas.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::uint32_t glyphOf(char32_t c) { return fonts.font(font).glyphIndex(c); }
    // Counts the pixels in the glyph's rectangle whose alpha exceeds 128, so faint antialiased
    // edges do not count. Pages are stored row by row, which makes pixel (x, y) the entry y *
    // pageSize + x.
    int inkAt(const GlyphAtlas& atlas, const AtlasGlyph& g) {
        int ink = 0;
        const auto& page = atlas.pages()[g.page].alpha;
        for (int y = g.y; y < g.y + g.height; ++y)
            for (int x = g.x; x < g.x + g.width; ++x) ink += page[std::size_t(y * atlas.pageSize() + x)] > 128;
        return ink;
    }

    FontLibrary fonts;
    FontId font = fonts.primary({});
};

TEST_F(GlyphAtlasTest, RasterisesPlainStrokedAndBlurredGlyphsOnce) {
    GlyphAtlas atlas(fonts, 256, 2);
    const AtlasGlyph plain = atlas.glyph(font, glyphOf(U'H'), 20);
    EXPECT_GT(plain.width, 8);
    EXPECT_GT(plain.height, 12);
    EXPECT_NEAR(plain.top, 15, 2);  // the cap height of a 20 px face
    EXPECT_GT(inkAt(atlas, plain), 40);
    EXPECT_FALSE(atlas.pages()[0].dirty.empty());

    const AtlasGlyph again = atlas.glyph(font, glyphOf(U'H'), 20);
    EXPECT_EQ(again.x, plain.x);
    EXPECT_EQ(again.y, plain.y);
    EXPECT_EQ(atlas.glyphCount(), 1u);

    const AtlasGlyph stroked = atlas.glyph(font, glyphOf(U'H'), 20, 4);
    EXPECT_NEAR(stroked.width, plain.width + 4, 1);  // two pixels each side
    EXPECT_NEAR(stroked.left, plain.left - 2, 1);
    EXPECT_GT(inkAt(atlas, stroked), inkAt(atlas, plain));

    const AtlasGlyph blurred = atlas.glyph(font, glyphOf(U'H'), 20, 0, 4);
    // The 12 extra pixels are 6 on each side. Three deviations fill those 6, so a blur of 4 has a
    // deviation of 2.
    EXPECT_EQ(blurred.width, plain.width + 12);  // room for three deviations each side
    EXPECT_EQ(atlas.glyphCount(), 3u);

    EXPECT_EQ(atlas.glyph(font, glyphOf(U' '), 20).width, 0);  // no ink, no room taken
}

TEST_F(GlyphAtlasTest, OutlandishSizesStayBoundedAndDrawNothingRatherThanFail) {
    GlyphAtlas atlas(fonts, 256, 2);
    EXPECT_EQ(atlas.glyph(font, glyphOf(U'H'), 5000).width, 0);
    EXPECT_EQ(atlas.glyph(font, glyphOf(U'H'), -3).width, 0);
    EXPECT_EQ(atlas.glyph(font, glyphOf(U'H'), 0).width, 0);
    const AtlasGlyph capped = atlas.glyph(font, glyphOf(U'H'), 20, 0, 1e6f);
    // A huge blur must give the same width as kMaxBlur, which shows that the value is clamped and
    // the glyph is not dropped.
    EXPECT_EQ(capped.width, atlas.glyph(font, glyphOf(U'H'), 20, 0, GlyphAtlas::kMaxBlur).width);
    EXPECT_GT(capped.width, 0);
    EXPECT_EQ(atlas.glyph(font, 0xFFFFFF, 20).width, 0);  // no such glyph in the face
}

TEST_F(GlyphAtlasTest, ClearsWhenEveryPageIsFullAndNeverOverlaps) {
    GlyphAtlas atlas(fonts, 48, 1);
    const auto generation = atlas.generation();
    std::vector<AtlasGlyph> placed;
    for (char32_t c = U'A'; c <= U'Z' && atlas.generation() == generation; ++c) {
        const AtlasGlyph g = atlas.glyph(font, glyphOf(c), 14);
        // The call to glyph() may itself have cleared the atlas. The new glyph then belongs to the
        // next generation and may reuse the space of earlier ones, so comparing it with them would
        // report false overlaps.
        if (atlas.generation() != generation) break;
        for (const AtlasGlyph& o : placed)
            EXPECT_TRUE(g.x >= o.x + o.width || o.x >= g.x + g.width || g.y >= o.y + o.height || o.y >= g.y + g.height)
                << "glyph " << char(c) << " overlaps";
        placed.push_back(g);
    }
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_EQ(atlas.glyphCount(), 1u);  // the glyph that did not fit, alone after the clear
    EXPECT_GT(placed.size(), 4u);
    EXPECT_EQ(atlas.glyph(font, glyphOf(U'W'), 200).width, 0);  // larger than a page: drawn as nothing
}

}  // namespace
}  // namespace platform::text
