#pragma once
#include <algorithm>
#include <memory>

#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/TextureSource.h"

namespace platform::gfx {

// A view of a texture source: the whole of it, or a frame (sub-rectangle in the
// source's pixels). Cheap to copy. An empty texture, or one whose source is still
// loading or failed, has size 0 x 0 and draws nothing.
class Texture {
public:
    Texture() = default;
    explicit Texture(std::shared_ptr<TextureSource> source) : source_(std::move(source)) {}
    Texture(std::shared_ptr<TextureSource> source, Rectangle frame)
        : source_(std::move(source)), frame_(frame), hasFrame_(true) {}

    const std::shared_ptr<TextureSource>& source() const { return source_; }
    bool ready() const { return source_ && source_->state() == TextureSource::State::Ready; }
    // The frame clipped to the source; empty until the source is ready.
    Rectangle frame() const {
        if (!ready()) return {};
        const float w = float(source_->width()), h = float(source_->height());
        if (!hasFrame_) return {0, 0, w, h};
        const float x0 = std::clamp(frame_.x, 0.f, w), y0 = std::clamp(frame_.y, 0.f, h);
        const float x1 = std::clamp(frame_.x + frame_.width, x0, w), y1 = std::clamp(frame_.y + frame_.height, y0, h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    float width() const { return frame().width; }
    float height() const { return frame().height; }

private:
    std::shared_ptr<TextureSource> source_;
    Rectangle frame_;
    bool hasFrame_ = false;
};

}  // namespace platform::gfx
