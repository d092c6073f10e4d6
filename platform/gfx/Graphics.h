#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/BlendMode.h"
#include "platform/gfx/Container.h"

namespace platform::gfx {

// Filled vector shapes in local coordinates, triangulated once when drawn into
// the shape list, so that drawing a frame only transforms them.
class Graphics : public Container {
public:
    static std::shared_ptr<Graphics> create() { return std::make_shared<Graphics>(); }

    // Fill for the shapes drawn after it: colour 0xRRGGBB and alpha.
    Graphics& beginFill(std::uint32_t rgb, float alpha = 1);
    Graphics& drawRect(float x, float y, float width, float height);
    Graphics& drawCircle(float cx, float cy, float radius);
    Graphics& drawEllipse(float cx, float cy, float radiusX, float radiusY);
    Graphics& clear();
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    void draw(Batcher& batcher) const override;
    std::optional<Rectangle> contentBounds() const override;
    // On a filled triangle of any shape.
    bool containsLocal(Point local) const override;

private:
    struct Shape {
        std::uint32_t rgb;
        float alpha;
        std::size_t firstPoint, pointCount, firstIndex, indexCount;
    };
    void addShape(std::size_t firstPoint, std::size_t firstIndex);

    std::vector<Point> points_;
    std::vector<std::uint16_t> indices_;  // relative to each shape's first point
    std::vector<Shape> shapes_;
    std::uint32_t fill_ = 0xFFFFFF;
    float fillAlpha_ = 1;
    BlendMode blendMode_ = BlendMode::Normal;
};

}  // namespace platform::gfx
