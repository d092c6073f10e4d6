#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/DrawSink.h"
#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/Matrix.h"
#include "platform/gfx/scene/PlaneProjection.h"
#include "platform/gfx/scene/TextureSource.h"

namespace platform::gfx {

class ShaderProgram;

// Collects textured triangles from the scene into one dynamic vertex buffer and
// draws them with as few calls as it can: textures share a draw call across
// several texture units, and a batch ends only when the units run out, the blend
// mode or the target changes, or the buffer is full. Buffers are sized once, so
// drawing a frame allocates nothing. Owned by the renderer; needs its GL context.
class Batcher final : public DrawSink {
public:
    // Textures it uploads give their names back through releases.
    explicit Batcher(std::shared_ptr<GpuReleaseQueue> releases);
    ~Batcher();
    Batcher(const Batcher&) = delete;
    Batcher& operator=(const Batcher&) = delete;
    bool valid() const;

    // Starts a frame drawn into a target of width x height scene units; flipY for
    // offscreen targets, whose rows run bottom-up.
    void begin(float width, float height, bool flipY, bool roundPixels);
    // Ends the frame: draws what is left.
    void end();
    // Draws what is collected so far (before a target, scissor or shader change).
    void flush();
    // Scene units `area` now fill the bound target (which the caller has bound and sized).
    void setProjection(Rectangle area, bool flipY);
    // Takes the GL state back after someone else drew (filter passes).
    void resume();
    // Geometry drawn while a plane is set lies on it: points after the world
    // transform are plane coordinates, projected with perspective (texture
    // coordinates stay perspective-correct). Primitives reaching nearer than the
    // near plane, or wholly past the far plane, are dropped. Not owned; nullptr for flat 2D.
    void setPlane(const PlaneProjection* plane) { plane_ = plane; }
    const PlaneProjection* plane() const { return plane_; }

    void drawQuad(TextureSource& source, Rectangle frame, const Matrix& world, Rectangle local,
                  std::uint32_t tint, float alpha, BlendMode blend) override;
    void drawTriangles(std::span<const Point> points, std::span<const std::uint16_t> indices, const Matrix& world,
                       std::uint32_t rgb, float alpha, BlendMode blend) override;

    // Gives the source its GPU storage now if it has none yet.
    void ensureUploaded(TextureSource& source) {
        if (source.needsUpload()) upload(source);
    }

    int drawCalls() const { return drawCalls_; }
    int textureUnits() const { return units_; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint32_t color;
        float unit;
        float w = 1;  // homogeneous: x and y are already multiplied by it
    };
    // One program per power of two of texture units (the last one: all units),
    // tinted or not, built when a batch first needs it.
    struct Variant {
        std::unique_ptr<ShaderProgram> program;
        int projectionLocation = -1;
        std::uint32_t projectionSeen = 0;
    };
    int variantUnits(std::size_t index) const;
    Variant& variantFor(int slots, bool tinted);
    void build(Variant& v, int units, bool tinted);
    void useVariant(int slots, bool tinted);
    bool planeShows(std::span<const Point> points, const Matrix& world) const;
    bool placeCorners(const Matrix& world, const Point (&corners)[4], Vertex (&out)[4]) const;
    float slotFor(TextureSource& source);
    void prepare(TextureSource& source, BlendMode blend, std::size_t vertices, std::size_t indices);
    void upload(TextureSource& source);
    void applyBlend(BlendMode blend);

    std::array<std::array<Variant, 7>, 2> variants_;  // [tinted][units]
    std::uint32_t projectionVersion_ = 1;
    std::shared_ptr<GpuReleaseQueue> releases_;
    std::shared_ptr<TextureSource> white_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    std::size_t vertexCount_ = 0, indexCount_ = 0;
    std::array<TextureSource*, 32> slots_{};
    int units_ = 1, slotCount_ = 0, drawCalls_ = 0;
    BlendMode blend_ = BlendMode::Normal;
    bool roundPixels_ = false, indexedUnits_ = false, tinted_ = false;
    const PlaneProjection* plane_ = nullptr;
    float projection_[4] = {1, 1, 0, 0};
    std::uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
};

}  // namespace platform::gfx
