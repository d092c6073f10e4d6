#include "platform/gfx/scene/RenderTexture.h"

#include <algorithm>

namespace platform::gfx {

RenderTexture::RenderTexture(int width, int height)
    // No pixels: the upload only reserves storage for the renderer to draw into.
    : source_(TextureSource::blank(std::clamp(width, 1, 8192), std::clamp(height, 1, 8192))) {}

}  // namespace platform::gfx
