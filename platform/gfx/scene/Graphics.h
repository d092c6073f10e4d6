#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Tessellator.h"

namespace platform::gfx {

// Vector shapes in local coordinates: filled and outlined rectangles, rounded
// rectangles, circles, ellipses, polygons, and paths of lines and arcs. Each
// shape is triangulated once when it is drawn into the list (a path again on each
// step until it ends), so drawing a frame only transforms the stored mesh.
// A shape is filled when a fill is on (beginFill ... endFill) and outlined when
// the line style has a width; the fill is drawn under the outline.
class Graphics : public Container {
public:
    static std::shared_ptr<Graphics> create() { return std::make_shared<Graphics>(); }

    // Outline for the shapes drawn after it: width in pixels (0 for none), 0xRRGGBB, alpha.
    Graphics& lineStyle(float width = 0, std::uint32_t rgb = 0, float alpha = 1);
    // Fill for the shapes drawn after it, until endFill(): colour 0xRRGGBB and alpha.
    Graphics& beginFill(std::uint32_t rgb, float alpha = 1);
    Graphics& endFill();

    Graphics& drawRect(float x, float y, float width, float height);
    Graphics& drawRoundedRect(float x, float y, float width, float height, float radius);
    Graphics& drawCircle(float cx, float cy, float radius);
    Graphics& drawEllipse(float cx, float cy, float radiusX, float radiusY);
    // A closed polygon through the points (concave ones too).
    Graphics& drawPolygon(std::span<const Point> points);
    Graphics& drawPolygon(std::initializer_list<Point> points) { return drawPolygon(std::span(points.begin(), points.size())); }

    // Paths: moveTo starts one; lineTo and arc extend it (an arc joins the path with a
    // line to its start); closePath closes and ends it. An open path is outlined
    // open and, with a fill on, filled as if closed.
    Graphics& moveTo(float x, float y);
    Graphics& lineTo(float x, float y);
    // Angles in radians from the x axis, clockwise on screen unless anticlockwise.
    Graphics& arc(float cx, float cy, float radius, float startAngle, float endAngle, bool anticlockwise = false);
    Graphics& closePath();

    Graphics& clear();
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;
    // On a filled triangle of any shape.
    bool containsLocal(Point local) const override;

private:
    struct Shape {
        std::uint32_t rgb;
        float alpha;
        std::size_t firstPoint, pointCount, firstIndex, indexCount;
    };
    struct Mark {
        std::size_t shapes, points, indices;
    };
    enum class Outline { Convex, Concave };
    void addShape(std::span<const Point> outline, Outline kind, bool closed);
    void emit(std::uint32_t rgb, float alpha, std::size_t firstPoint, std::size_t firstIndex);
    void rebuildPath();
    void endPath();
    void ellipsePoints(float cx, float cy, float rx, float ry, float start, float sweep, bool includeEnd);

    std::vector<Point> points_;
    std::vector<std::uint16_t> indices_;  // relative to each shape's first point
    std::vector<Shape> shapes_;
    std::vector<Point> outline_;          // the shape being built
    std::vector<Point> path_;             // the open path, rebuilt at each step
    Mark pathMark_{};
    bool pathClosed_ = false;
    std::uint32_t fill_ = 0xFFFFFF, line_ = 0;
    float fillAlpha_ = 1, lineAlpha_ = 1, lineWidth_ = 0;
    bool filling_ = false;
    BlendMode blendMode_ = BlendMode::Normal;
    Tessellator tessellator_;
};

}  // namespace platform::gfx
