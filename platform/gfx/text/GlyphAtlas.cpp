/*
 * Renders glyphs to 8-bit coverage and packs them into square pages. glyph() looks a request up by
 * its key; on a miss rasterise() fills scratch_, and place() finds room through placeOnPage(),
 * copies the pixels and widens the page's dirty rectangle. pages_, shelves_ and nextShelfY_ have
 * one entry per page and must grow and be cleared together. When no page has room the atlas is
 * emptied, and positions handed out before are no longer valid.
 */
#include "platform/gfx/text/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::text {
namespace {

constexpr int kPadding = 1;  // empty texels around each glyph so that linear filtering never bleeds

// Packs 16 bits each of font, glyph and size, then 8 each of stroke and blur. q() counts quarter
// pixels, so sizes 16 and 16.1 both give 64 and share the picture drawn first. Blur is divided by
// 4 beforehand and so counts whole pixels. The largest stroke, 48, gives 192 and fits its 8 bits.
std::uint64_t keyOf(FontId font, std::uint32_t glyph, float size, float stroke, float blur) {
    const auto q = [](float v, std::uint64_t max) { return std::min(std::uint64_t(std::lround(std::max(v, 0.f) * 4)), max); };
    return std::uint64_t(font) << 48 | std::uint64_t(glyph & 0xFFFF) << 32 | q(size, 0xFFFF) << 16 |
           q(stroke, 0xFF) << 8 | q(blur / 4, 0xFF);
}

// y counts from the top. With a negative pitch the rows are read bottom up: of 10 rows, row 0 is
// then found 9 rows into the buffer.
const std::uint8_t* row(const FT_Bitmap& b, int y) {
    return b.pitch >= 0 ? b.buffer + std::ptrdiff_t(y) * b.pitch
                        : b.buffer + std::ptrdiff_t(int(b.rows) - 1 - y) * -b.pitch;
}

std::uint8_t coverage(const FT_Bitmap& b, const std::uint8_t* r, int x) {
    switch (b.pixel_mode) {
        case FT_PIXEL_MODE_GRAY: return r[x];
        // One bit per texel, highest bit first: x = 10 is bit 5 of byte 1.
        case FT_PIXEL_MODE_MONO: return (r[x >> 3] >> (7 - (x & 7)) & 1) ? 255 : 0;
        case FT_PIXEL_MODE_BGRA: return r[x * 4 + 3];
        default: return 0;
    }
}

// Separable Gaussian blur of a w x h coverage picture in place.
void gaussian(std::vector<std::uint8_t>& pixels, int w, int h, float sigma) {
    // Three deviations hold nearly all of the curve's weight: a sigma of 2 gives a radius of 6 and
    // 13 weights. sigma must be above 0, since the weights divide by it.
    const int radius = int(std::ceil(sigma * 3));
    std::vector<float> kernel(std::size_t(2 * radius + 1));
    float sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += kernel[std::size_t(i + radius)] = std::exp(-float(i * i) / (2 * sigma * sigma));
    for (float& k : kernel) k /= sum;
    // The row pass writes here because its neighbours still need the unblurred values; floats save
    // a rounding between the passes.
    std::vector<float> tmp(pixels.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i) {
                const int sx = x + i;
                // Texels outside the picture count as 0, so the caller has to leave a margin for
                // the blur to spread into.
                if (sx >= 0 && sx < w) v += kernel[std::size_t(i + radius)] * pixels[std::size_t(y * w + sx)];
            }
            tmp[std::size_t(y * w + x)] = v;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float v = 0;
            for (int i = -radius; i <= radius; ++i) {
                const int sy = y + i;
                if (sy >= 0 && sy < h) v += kernel[std::size_t(i + radius)] * tmp[std::size_t(sy * w + x)];
            }
            pixels[std::size_t(y * w + x)] = std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
}

}  // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas(FontLibrary::shared());
    return atlas;
}

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int pageSize, int maxPages)
    : fonts_(fonts), pageSize_(std::max(pageSize, 16)), maxPages_(std::max(maxPages, 1)) {}

void GlyphAtlas::clear() {
    pages_.clear();
    shelves_.clear();
    nextShelfY_.clear();
    glyphs_.clear();
    ++generation_;
}

AtlasGlyph GlyphAtlas::glyph(FontId font, std::uint32_t glyph, float size, float stroke, float blur) {
    // Outlines and blurs past these cost more than they show; sizes past a page cannot fit anyway.
    stroke = std::clamp(stroke, 0.f, kMaxStroke);
    blur = std::clamp(blur, 0.f, kMaxBlur);
    // Written as a negation so that a NaN size is turned away too.
    if (!(size > 0) || size > float(pageSize_)) return {};
    const std::uint64_t key = keyOf(font, glyph, size, stroke, blur);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph placed;
    if (rasterise(font, glyph, size, stroke, blur, scratch_) && scratch_.width > 0 && !place(scratch_, placed)) {
        // Every page is full: start over rather than grow without bound.
        clear();
        // clear() leaves scratch_ alone, so the glyph need not be drawn again. With the pages gone
        // this fails only for a picture that is too large with its padding, such as one 1023 wide
        // for a page of 1024.
        if (!place(scratch_, placed)) {
            spdlog::warn("[text] a glyph of {}x{} pixels does not fit the atlas", scratch_.width, scratch_.height);
            placed = {};
        }
    }
    // Glyphs that have no ink or failed are stored as well, so they are not rasterised again until
    // the atlas is cleared.
    glyphs_.emplace(key, placed);
    return placed;
}

bool GlyphAtlas::rasterise(FontId font, std::uint32_t glyph, float size, float stroke, float blur, Bitmap& out) {
    out.width = out.height = 0;
    FT_Face face = fonts_.font(font).ftFace();
    // FreeType takes the size in 1/64 points, and at 72 dpi a point is a pixel: size 16 becomes
    // 1024.
    if (size <= 0 || FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) != 0) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_Glyph g = nullptr;
    // This takes a copy out of the face's slot, which has to be released with FT_Done_Glyph().
    if (FT_Get_Glyph(face->glyph, &g) != 0) return false;
    if (stroke > 0 && g->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(face->glyph->library, &stroker) == 0) {
            // The stroker wants a radius in 1/64 pixels, so half the width times 64: a stroke of 4
            // gives 128, or 2 pixels on each side of the outline.
            FT_Stroker_Set(stroker, FT_Fixed(std::lround(stroke * 32)), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_Stroke(&g, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // Only a successful conversion replaces the outline glyph, so on failure the old one still
        // has to be freed.
        FT_Done_Glyph(g);
        return false;
    }
    const auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    const FT_Bitmap& b = bg->bitmap;
    // The margin equals the radius gaussian() uses for a sigma of blur / 2: a blur of 5 gives
    // ceil(7.5) = 8 in both.
    const int pad = blur > 0 ? int(std::ceil(blur * 1.5f)) : 0;
    out.width = b.width ? int(b.width) + 2 * pad : 0;
    out.height = b.rows ? int(b.rows) + 2 * pad : 0;
    // The margin moves the corner outwards so that the ink stays in place: with a pad of 8, left 2
    // becomes -6 and top 10 becomes 18.
    out.left = float(bg->left - pad);
    out.top = float(bg->top + pad);
    out.pixels.assign(std::size_t(out.width) * std::size_t(out.height), 0);
    for (int y = 0; y < int(b.rows) && out.width; ++y) {
        const std::uint8_t* r = row(b, y);
        for (int x = 0; x < int(b.width); ++x)
            out.pixels[std::size_t((y + pad) * out.width + x + pad)] = coverage(b, r, x);
    }
    FT_Done_Glyph(g);
    // A canvas shadow blur of b is a Gaussian of deviation b / 2.
    if (pad && out.width) gaussian(out.pixels, out.width, out.height, blur / 2);
    return true;
}

bool GlyphAtlas::place(const Bitmap& bitmap, AtlasGlyph& out) {
    const int w = bitmap.width + 2 * kPadding, h = bitmap.height + 2 * kPadding;
    if (w > pageSize_ || h > pageSize_) return false;
    int x = 0, y = 0;
    std::size_t page = 0;
    while (page < pages_.size() && !placeOnPage(page, w, h, x, y)) ++page;
    if (page == pages_.size()) {
        if (int(pages_.size()) == maxPages_) return false;
        pages_.push_back({std::vector<std::uint8_t>(std::size_t(pageSize_) * std::size_t(pageSize_)), {}});
        shelves_.emplace_back();
        nextShelfY_.push_back(0);
        if (!placeOnPage(page, w, h, x, y)) return false;
    }
    Page& p = pages_[page];
    // The padding is not written: pages start zeroed and a spot is handed out once, so it stays 0.
    for (int r = 0; r < bitmap.height; ++r)
        std::memcpy(&p.alpha[std::size_t((y + kPadding + r) * pageSize_ + x + kPadding)],
                    &bitmap.pixels[std::size_t(r * bitmap.width)], std::size_t(bitmap.width));
    Dirty& d = p.dirty;
    // The rectangle takes in the padding and grows to cover all glyphs placed since the last
    // clearDirty().
    d = d.empty() ? Dirty{x, y, x + w, y + h}
                  : Dirty{std::min(d.x0, x), std::min(d.y0, y), std::max(d.x1, x + w), std::max(d.y1, y + h)};
    out = {std::uint16_t(page), std::uint16_t(x + kPadding), std::uint16_t(y + kPadding),
           std::uint16_t(bitmap.width), std::uint16_t(bitmap.height), bitmap.left, bitmap.top};
    return true;
}

bool GlyphAtlas::placeOnPage(std::size_t page, int width, int height, int& x, int& y) {
    // For a height of 20 the first pass accepts a shelf of 30 (60 >= 60) but not one of 31 (60 <
    // 62).
    auto& shelves = shelves_[page];
    // The lowest shelf that is tall enough without wasting more than a third of its height.
    for (Shelf& s : shelves)
        if (height <= s.height && height * 3 >= s.height * 2 && s.x + width <= pageSize_) {
            x = s.x, y = s.y;
            s.x += width;
            return true;
        }
    if (nextShelfY_[page] + height > pageSize_) {
        for (Shelf& s : shelves)  // a roomier shelf still beats a full page
            if (height <= s.height && s.x + width <= pageSize_) {
                x = s.x, y = s.y;
                s.x += width;
                return true;
            }
        return false;
    }
    // The new shelf's free space starts right after this glyph. The width needs no check, because
    // place() has already refused anything wider than a page.
    shelves.push_back({nextShelfY_[page], height, width});
    x = 0, y = nextShelfY_[page];
    nextShelfY_[page] += height;
    return true;
}

}  // namespace platform::text
