#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// A textured quad the size of its texture's frame, placed by its anchor (0,0 top
// left, 1,1 bottom right of the frame), tinted (0xRRGGBB multiplies the colours)
// and blended with one of the blend modes. An empty, loading or failed texture draws nothing.
class Sprite : public Container {
public:
    static std::shared_ptr<Sprite> create(Texture texture = {}) {
        return std::make_shared<Sprite>(std::move(texture));
    }
    explicit Sprite(Texture texture = {}) : texture_(std::move(texture)) {}

    void setTexture(Texture texture) { texture_ = std::move(texture); }
    const Texture& texture() const { return texture_; }
    void setAnchor(float x, float y) { anchor_ = {x, y}; }
    Point anchor() const { return anchor_; }
    void setTint(std::uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    std::uint32_t tint() const { return tint_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode blendMode() const { return blendMode_; }
    // Sizes the sprite by its scale; no effect while the texture has no size.
    void setSize(float width, float height);

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;

private:
    Texture texture_;
    Point anchor_;
    std::uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace platform::gfx
