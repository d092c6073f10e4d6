#include "platform/gfx/scene/RenderTexture.h"

#include <algorithm>

namespace platform::gfx {

RenderTexture::RenderTexture(int width, int height)
    // No pixels: the upload only reserves storage for the renderer to draw into.
    : source_(TextureSource::blank(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192))) {}

RenderTexture::~RenderTexture() {
    if (framebuffer_) releasedFramebuffers().push_back(framebuffer_);
}

std::vector<std::uint32_t>& RenderTexture::releasedFramebuffers() {
    // Never destroyed: render textures kept by statics are released during exit.
    static auto* names = new std::vector<std::uint32_t>;
    return *names;
}

}  // namespace platform::gfx
