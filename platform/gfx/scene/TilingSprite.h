#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// A texture repeated over a width x height area. The tile position shifts the
// pattern inside the area and the tile scale sizes one repeat; the anchor places
// the area. A whole texture repeats in one quad (the GPU wraps it); a frame of a
// larger source (an atlas) is laid as one clipped quad per repeat.
class TilingSprite : public Container {
public:
    static constexpr int kMaxTiles = 16384;  // beyond this a frame tiles no further (a tiny frame over a huge area)

    static std::shared_ptr<TilingSprite> create(Texture texture, float width, float height) {
        return std::make_shared<TilingSprite>(std::move(texture), width, height);
    }
    TilingSprite(Texture texture, float width, float height);

    void setTexture(Texture texture) { texture_ = std::move(texture); }
    const Texture& texture() const { return texture_; }
    void setSize(float width, float height) { size_ = {width, height}; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    void setTilePosition(float x, float y) { tilePosition_ = {x, y}; }
    Point tilePosition() const { return tilePosition_; }
    void setTileScale(float x, float y) { tileScale_ = {x, y}; }
    Point tileScale() const { return tileScale_; }
    void setAnchor(float x, float y) { anchor_ = {x, y}; }
    void setTint(std::uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;

private:
    void drawTiles(DrawSink& sink, Rectangle frame, Rectangle area) const;

    Texture texture_;
    Point size_, tilePosition_, tileScale_{1, 1}, anchor_;
    std::uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace platform::gfx
