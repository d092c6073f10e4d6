/*
 * Sizes, bounds and draws a quad from the texture's frame, which is read afresh on each call, so a
 * texture that becomes ready later needs no notification.
 */
#include "platform/gfx/scene/Sprite.h"

#include "platform/gfx/scene/DrawSink.h"

namespace platform::gfx {

void Sprite::setSize(float width, float height) {
    const Rectangle f = texture_.frame();
    // A 50 x 20 frame sized to 100 x 10 gets scale (2, 0.5).
    if (f.width > 0 && f.height > 0) setScale(width / f.width, height / f.height);
}

std::optional<Rectangle> Sprite::contentBounds() const {
    const Rectangle f = texture_.frame();
    if (f.width <= 0 || f.height <= 0) return std::nullopt;
    return Rectangle{-anchor_.x * f.width, -anchor_.y * f.height, f.width, f.height};
}

void Sprite::draw(DrawSink& sink) const {
    const Rectangle f = texture_.frame();
    // A positive frame size implies a ready source, so source() is not null below.
    if (f.width <= 0 || f.height <= 0) return;
    const Rectangle local{-anchor_.x * f.width, -anchor_.y * f.height, f.width, f.height};
    sink.drawQuad(*texture_.source(), f, worldTransform(), local, tint_, worldAlpha(), blendMode_);
}

}  // namespace platform::gfx
