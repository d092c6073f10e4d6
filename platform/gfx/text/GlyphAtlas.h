#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/text/FontLibrary.h"

namespace platform::text {

// Where a glyph's picture sits in the atlas. left/top place the picture's top
// left corner relative to the glyph origin (top counts upwards from the baseline).
// A glyph with no ink (a space) has width 0.
struct AtlasGlyph {
    std::uint16_t page = 0, x = 0, y = 0, width = 0, height = 0;
    float left = 0, top = 0;
};

// Glyph coverage pictures packed on shelves into a few square pages of 8-bit
// alpha, rasterised on the CPU by FreeType (no GL): plain, stroked outlines, and
// blurred copies for soft shadows. Pages grow up to maxPages; when all are full
// the atlas is cleared and generation() changes, so users re-ask for their
// glyphs. Whoever shows the pages copies the dirty rectangle of each page and
// then calls clearDirty(). Main thread only.
class GlyphAtlas {
public:
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Page {
        std::vector<std::uint8_t> alpha;  // size x size, top row first
        Dirty dirty;
    };

    static constexpr float kMaxStroke = 48, kMaxBlur = 48;

    static GlyphAtlas& shared();
    GlyphAtlas(FontLibrary& fonts, int pageSize = 1024, int maxPages = 4);

    // stroke: the outline's full width in pixels (0 for the plain glyph);
    // blur: the shadow's blur in pixels (0 for none); both are capped at their
    // maximum. A size larger than a page (or not positive) gives an empty glyph.
    AtlasGlyph glyph(FontId font, std::uint32_t glyph, float size, float stroke = 0, float blur = 0);

    int pageSize() const { return pageSize_; }
    const std::vector<Page>& pages() const { return pages_; }
    void clearDirty(std::size_t page) { pages_[page].dirty = {}; }
    std::uint32_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    void clear();

private:
    struct Shelf {
        int y, height, x;
    };
    struct Bitmap {
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        float left = 0, top = 0;
    };
    bool rasterise(FontId font, std::uint32_t glyph, float size, float stroke, float blur, Bitmap& out);
    bool place(const Bitmap& bitmap, AtlasGlyph& out);
    bool placeOnPage(std::size_t page, int width, int height, int& x, int& y);

    FontLibrary& fonts_;
    int pageSize_, maxPages_;
    std::vector<Page> pages_;
    std::vector<std::vector<Shelf>> shelves_;
    std::vector<int> nextShelfY_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::uint32_t generation_ = 0;
    Bitmap scratch_;
};

}  // namespace platform::text
