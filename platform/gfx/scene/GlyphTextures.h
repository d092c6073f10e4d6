#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/scene/TextureSource.h"
#include "platform/gfx/text/GlyphAtlas.h"

namespace platform::gfx {

// The glyph atlas's pages as textures: each page is one updatable source, and
// glyphs rasterised since the last sync are copied in as white coverage (so a
// quad's tint is the text colour). Sources live as long as this object, even
// across an atlas clear, because the batcher may still hold them. Main thread only.
class GlyphTextures {
public:
    // Mirrors text::GlyphAtlas::shared().
    static GlyphTextures& shared();
    explicit GlyphTextures(text::GlyphAtlas& atlas) : atlas_(atlas) {}

    text::GlyphAtlas& atlas() { return atlas_; }
    // Brings every page up to date with the atlas; cheap when nothing changed.
    void sync();
    // The page's source as of the last sync.
    TextureSource& page(std::size_t index) { return *pages_[index]; }

private:
    void copyDirty(std::size_t index);

    text::GlyphAtlas& atlas_;
    std::vector<std::shared_ptr<TextureSource>> pages_;
    std::uint32_t generation_ = 0;
};

}  // namespace platform::gfx
