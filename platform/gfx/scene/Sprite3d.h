#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container3d.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// A textured quad placed in 3D: lying in its local x-y plane (on the ground
// unless rotated), or as a billboard facing the camera. Anchor, tint and blend
// mode work as for Sprite.
class Sprite3d : public Container3d {
public:
    static std::shared_ptr<Sprite3d> create(Texture texture = {}) {
        return std::make_shared<Sprite3d>(std::move(texture));
    }
    explicit Sprite3d(Texture texture = {}) : texture_(std::move(texture)) {}

    void setTexture(Texture texture) { texture_ = std::move(texture); }
    const Texture& texture() const { return texture_; }
    void setAnchor(float x, float y) { anchor_ = {x, y}; }
    Point anchor() const { return anchor_; }
    void setTint(std::uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;

private:
    Texture texture_;
    Point anchor_;
    std::uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace platform::gfx
