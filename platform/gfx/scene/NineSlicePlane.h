#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// A texture stretched to width x height while its borders keep their size: the
// corners stay as they are, the edges stretch along one axis and the centre
// along both. When the size is smaller than two opposite borders, those borders
// shrink together so that they still meet. Size defaults to the texture's frame.
class NineSlicePlane : public Container {
public:
    static std::shared_ptr<NineSlicePlane> create(Texture texture, float left = 10, float top = 10,
                                                  float right = 10, float bottom = 10) {
        return std::make_shared<NineSlicePlane>(std::move(texture), left, top, right, bottom);
    }
    NineSlicePlane(Texture texture, float left, float top, float right, float bottom);

    void setTexture(Texture texture) { texture_ = std::move(texture); }
    const Texture& texture() const { return texture_; }
    void setBorders(float left, float top, float right, float bottom);
    // Negative sizes count as 0; until set, the plane is as large as the texture's frame.
    void setSize(float width, float height);
    float width() const;
    float height() const;
    void setTint(std::uint32_t rgb) { tint_ = rgb & 0xFFFFFF; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;

private:
    Texture texture_;
    float left_, top_, right_, bottom_;
    Point size_;
    bool sized_ = false;
    std::uint32_t tint_ = 0xFFFFFF;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace platform::gfx
