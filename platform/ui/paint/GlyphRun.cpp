/*
 * Draws a stored list of glyph quads with the run's world transform and alpha, and reports their
 * union as its bounds.
 */
#include "platform/ui/paint/GlyphRun.h"

#include <algorithm>
#include <cmath>

namespace platform::ui::paint {

void GlyphRun::draw(gfx::DrawSink& sink) const {
    gfx::TextPainter::draw(sink, textures_, quads_, worldTransform(), worldAlpha(), gfx::BlendMode::Normal);
}

std::optional<gfx::Rectangle> GlyphRun::contentBounds() const {
    if (quads_.empty()) return std::nullopt;
    // Inverted infinities let the first quad set all four edges; the empty list has returned
    // already.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& q : quads_) {
        x0 = std::min(x0, q.local.x);
        y0 = std::min(y0, q.local.y);
        x1 = std::max(x1, q.local.x + q.local.width);
        y1 = std::max(y1, q.local.y + q.local.height);
    }
    return gfx::Rectangle{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::ui::paint
