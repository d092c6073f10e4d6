/*
 * Draws a textured quad in 3D, with contentBounds() supplying both the anchored rectangle and the
 * test for having anything to draw.
 */
#include "platform/gfx/scene/Sprite3d.h"

#include "platform/gfx/scene/DrawSink.h"

namespace platform::gfx {

std::optional<Rectangle> Sprite3d::contentBounds() const {
    const Rectangle f = texture_.frame();
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    return Rectangle{-anchor_.x * f.width, -anchor_.y * f.height, f.width, f.height};
}

void Sprite3d::draw(DrawSink& sink) const {
    const auto local = contentBounds();
    // Bounds exist just when the frame has a size, which implies a non-null source.
    if (!local) return;
    sink.drawQuad(*texture_.source(), texture_.frame(), worldTransform(), *local, tint_, worldAlpha(), blendMode_);
}

}  // namespace platform::gfx
