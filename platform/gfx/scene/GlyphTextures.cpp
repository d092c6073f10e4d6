/*
 * Copies glyph coverage from the atlas into RGBA texture sources, one per page at the same index.
 * sync() first deals with a cleared atlas, then adds sources for new pages, then copies the dirty
 * rectangles. A page added to the atlas is available from page() only after that.
 */
#include "platform/gfx/scene/GlyphTextures.h"

#include <algorithm>

namespace platform::gfx {

GlyphTextures& GlyphTextures::shared() {
    static GlyphTextures textures(text::GlyphAtlas::shared());
    return textures;
}

void GlyphTextures::sync() {
    // The wipe has to come before the copying below, or it would erase glyphs rasterised since the
    // clear.
    if (atlas_.generation() != generation_) {
        generation_ = atlas_.generation();
        // Cleared: wipe the pages rather than drop them, so no batch points at a freed source.
        for (auto& source : pages_) {
            auto& rgba = source->pendingPixels().rgba();
            std::fill(rgba.begin(), rgba.end(), 0);
            source->markDirty({0, 0, source->width(), source->height()});
        }
    }
    const int size = atlas_.pageSize();
    while (pages_.size() < atlas_.pages().size()) pages_.push_back(TextureSource::updatable(size, size));
    for (std::size_t i = 0; i < atlas_.pages().size(); ++i)
        if (!atlas_.pages()[i].dirty.empty()) copyDirty(i);
}

void GlyphTextures::copyDirty(std::size_t index) {
    const auto& page = atlas_.pages()[index];
    const auto& d = page.dirty;
    const int size = atlas_.pageSize();
    auto& rgba = pages_[index]->pendingPixels().rgba();
    for (int y = d.y0; y < d.y1; ++y)
        for (int x = d.x0; x < d.x1; ++x) {
            // One coverage byte becomes four: with a page size of 512, pixel (3, 2) reads alpha
            // 1027 and writes bytes 4108 to 4111.
            const std::uint8_t a = page.alpha[std::size_t(y * size + x)];
            std::uint8_t* p = &rgba[std::size_t(y * size + x) * 4];
            p[0] = p[1] = p[2] = p[3] = a;  // premultiplied white
        }
    pages_[index]->markDirty({d.x0, d.y0, d.x1, d.y1});
    atlas_.clearDirty(index);
}

}  // namespace platform::gfx
