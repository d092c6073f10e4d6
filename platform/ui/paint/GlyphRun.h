#pragma once

#include <vector>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/TextPainter.h"

namespace platform::ui::paint {

// Laid-out glyphs of one text box as atlas quads, drawn through the sink.
class GlyphRun : public gfx::Container {
public:
    explicit GlyphRun(gfx::GlyphTextures& textures) : textures_(textures) {}

    std::vector<gfx::GlyphQuad>& quads() { return quads_; }
    void draw(gfx::DrawSink& sink) const override;
    std::optional<gfx::Rectangle> contentBounds() const override;

private:
    gfx::GlyphTextures& textures_;
    std::vector<gfx::GlyphQuad> quads_;
};

}  // namespace platform::ui::paint
