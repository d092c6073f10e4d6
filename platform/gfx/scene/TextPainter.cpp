/*
 * Converts a text layout into atlas quads and sends them to the sink. build() runs one pass over
 * the glyphs per layer, from back to front, and the quads keep that order when drawn. They hold
 * positions inside atlas pages, so they are valid only until the atlas is next cleared, and the
 * caller has to watch its generation and build again.
 */
#include "platform/gfx/scene/TextPainter.h"

#include <cmath>

#include "platform/gfx/scene/DrawSink.h"

namespace platform::gfx {
namespace {

void pass(const text::TextLayout& layout, Point origin, float stroke, float blur, std::uint32_t rgb, float alpha,
          text::GlyphAtlas& atlas, std::vector<GlyphQuad>& out) {
    for (const text::PlacedGlyph& g : layout.glyphs) {
        // Stroke and blur are part of the request, so a glyph's shadow, outline and fill are
        // separate pictures.
        const text::AtlasGlyph a = atlas.glyph(g.font, g.glyph, layout.size, stroke, blur);
        // A glyph without a picture adds no quad.
        if (a.width == 0) continue;
        // Whole pixels keep glyphs crisp when the text itself sits on whole pixels.
        const float x = std::round(origin.x + g.x) + a.left, y = std::round(origin.y + g.y) - a.top;
        out.push_back({a.page, {float(a.x), float(a.y), float(a.width), float(a.height)},
                       {x, y, float(a.width), float(a.height)}, rgb, alpha});
    }
}

void buildOnce(const text::TextLayout& layout, const TextPaint& paint, Point origin, text::GlyphAtlas& atlas,
               std::vector<GlyphQuad>& out) {
    out.clear();
    const float stroke = std::max(paint.strokeWidth, 0.f);
    // The shadow takes the outline's stroke width, so it matches the outlined shape.
    if (paint.shadow)
        pass(layout, {origin.x + paint.shadowX, origin.y + paint.shadowY}, stroke, std::max(paint.shadowBlur, 0.f),
             paint.shadowColor, paint.shadowAlpha, atlas, out);
    if (stroke > 0) pass(layout, origin, stroke, 0, paint.stroke, 1, atlas, out);
    // Comes last to cover the inner half of the outline, which is centred on the glyph edges.
    pass(layout, origin, 0, 0, paint.fill, paint.fillAlpha, atlas, out);
}

}  // namespace

void TextPainter::build(const text::TextLayout& layout, const TextPaint& paint, Point origin,
                        GlyphTextures& textures, std::vector<GlyphQuad>& out) {
    text::GlyphAtlas& atlas = textures.atlas();
    // Noted before any glyph is requested, so that a clearing during the passes shows up as a
    // difference.
    const std::uint32_t generation = atlas.generation();
    buildOnce(layout, paint, origin, atlas, out);
    // The atlas filled up and was cleared midway: the first glyphs' places are gone, so place them again once.
    if (atlas.generation() != generation) buildOnce(layout, paint, origin, atlas, out);
}

void TextPainter::draw(DrawSink& sink, GlyphTextures& textures, std::span<const GlyphQuad> quads,
                       const Matrix& world, float alpha, BlendMode blend) {
    textures.sync();
    // The two alphas multiply: a 0.5 shadow in a text at 0.5 is drawn at 0.25.
    for (const GlyphQuad& q : quads)
        sink.drawQuad(textures.page(q.page), q.frame, world, q.local, q.rgb, q.alpha * alpha, blend);
}

}  // namespace platform::gfx
