#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/scene/GpuName.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// A texture that the renderer draws a subtree into (Renderer::render with a
// target), then usable by sprites like any other texture. Its GPU storage is
// made on the first render; until then it draws as transparent.
class RenderTexture {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height) {
        return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
    }
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    Texture texture() const { return Texture(source_); }
    int width() const { return source_->width(); }
    int height() const { return source_->height(); }

    // For the renderer.
    TextureSource& source() { return *source_; }
    std::uint32_t framebuffer() const { return framebuffer_.get(); }
    void setFramebuffer(GpuName name) { framebuffer_ = std::move(name); }

private:
    RenderTexture(int width, int height);

    std::shared_ptr<TextureSource> source_;
    GpuName framebuffer_;
};

}  // namespace platform::gfx
