#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/GlyphTextures.h"
#include "platform/gfx/scene/Matrix.h"
#include "platform/gfx/text/TextLayout.h"

namespace platform::gfx {

class DrawSink;

// How laid-out glyphs are painted: fill, an outline of strokeWidth pixels centred
// on the glyph edges, and an optional soft shadow offset by (shadowX, shadowY).
struct TextPaint {
    std::uint32_t fill = 0xFFFFFF;
    float fillAlpha = 1;
    std::uint32_t stroke = 0x000000;
    float strokeWidth = 0;
    bool shadow = false;
    std::uint32_t shadowColor = 0x000000;
    float shadowAlpha = 1, shadowBlur = 0, shadowX = 0, shadowY = 0;
};

// One glyph picture placed in local space, from an atlas page.
struct GlyphQuad {
    std::uint16_t page;
    Rectangle frame, local;
    std::uint32_t rgb;
    float alpha;
};

// Turns a text layout into atlas quads (shadow pass, outline pass, fill pass)
// once, so that drawing a steady text only transforms its quads. Used by the
// scene's Text and by anything else that paints laid-out text through the sink.
class TextPainter {
public:
    // Quads for layout with its top left at origin; rasterises missing glyphs into the atlas.
    static void build(const text::TextLayout& layout, const TextPaint& paint, Point origin, GlyphTextures& textures,
                      std::vector<GlyphQuad>& out);
    static void draw(DrawSink& sink, GlyphTextures& textures, std::span<const GlyphQuad> quads,
                     const Matrix& world, float alpha, BlendMode blend);
};

}  // namespace platform::gfx
