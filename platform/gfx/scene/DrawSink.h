#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/Matrix.h"

namespace platform::gfx {

class TextureSource;

// What scene nodes draw into: textured quads and flat-coloured triangles. The
// renderer's batcher implements it, so nodes hold data and never see GL. Main
// thread only, during the renderer's walk.
class DrawSink {
public:
    // The most vertices and indices one drawTriangles call may carry.
    static constexpr std::size_t kMaxVertices = 4 * 4096;
    static constexpr std::size_t kMaxIndices = 6 * 4096;

    // A quad of `frame` (source pixels) covering `local` through `world`, tinted
    // with 0xRRGGBB and alpha.
    virtual void drawQuad(TextureSource& source, Rectangle frame, const Matrix& world, Rectangle local,
                          std::uint32_t tint, float alpha, BlendMode blend) = 0;
    // Untextured triangles in one colour (vector graphics).
    virtual void drawTriangles(std::span<const Point> points, std::span<const std::uint16_t> indices,
                               const Matrix& world, std::uint32_t rgb, float alpha, BlendMode blend) = 0;

protected:
    ~DrawSink() = default;
};

}  // namespace platform::gfx
