/*
 * Turns rectangles and ellipses into triangles when they are added, then measures, hit-tests and
 * draws them from shared arrays. Each shape appends to points_ and indices_, after which
 * addShape() records the current fill and the two ranges just added. Indices count from the
 * shape's own first point, so readers add firstPoint or pass a subspan.
 */
#include "platform/gfx/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/gfx/Batcher.h"
#include "platform/gfx/Bounds.h"

namespace platform::gfx {

Graphics& Graphics::beginFill(std::uint32_t rgb, float alpha) {
    fill_ = rgb & 0xFFFFFF;
    fillAlpha_ = alpha;
    return *this;
}

Graphics& Graphics::drawRect(float x, float y, float width, float height) {
    const std::size_t firstPoint = points_.size(), firstIndex = indices_.size();
    points_.insert(points_.end(), {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    indices_.insert(indices_.end(), {0, 1, 2, 0, 2, 3});
    addShape(firstPoint, firstIndex);
    return *this;
}

Graphics& Graphics::drawCircle(float cx, float cy, float radius) {
    return drawEllipse(cx, cy, radius, radius);
}

Graphics& Graphics::drawEllipse(float cx, float cy, float radiusX, float radiusY) {
    const std::size_t firstPoint = points_.size(), firstIndex = indices_.size();
    // Enough segments that an edge never strays more than about a pixel from the curve.
    const float r = std::max(std::abs(radiusX), std::abs(radiusY));
    // A radius of 100 gives ceil(10 * 4) = 40 segments, whose edges stray about 0.31 units from
    // the curve. That stays about the same up to radius 4096, where the cap of 256 is reached, and
    // grows beyond it.
    const int segments = std::clamp(int(std::ceil(std::sqrt(r) * 4)), 8, 256);
    points_.push_back({cx, cy});
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        points_.push_back({cx + radiusX * std::cos(t), cy + radiusY * std::sin(t)});
    }
    // A fan around the centre, point 0, with the rim at 1 to segments. The modulo closes it: with
    // 8 segments the last triangle is 0, 8, 1.
    for (int i = 0; i < segments; ++i)
        indices_.insert(indices_.end(), {0, std::uint16_t(1 + i), std::uint16_t(1 + (i + 1) % segments)});
    addShape(firstPoint, firstIndex);
    return *this;
}

// The current fill is kept, so shapes drawn next still use it.
Graphics& Graphics::clear() {
    points_.clear();
    indices_.clear();
    shapes_.clear();
    return *this;
}

void Graphics::addShape(std::size_t firstPoint, std::size_t firstIndex) {
    shapes_.push_back({fill_, fillAlpha_, firstPoint, points_.size() - firstPoint, firstIndex,
                       indices_.size() - firstIndex});
}

std::optional<Rectangle> Graphics::contentBounds() const {
    if (points_.empty()) return std::nullopt;
    Bounds box;
    for (const Point& p : points_) box.add(p);
    if (box.empty()) return std::nullopt;
    return box.rectangle();
}

bool Graphics::containsLocal(Point p) const {
    const auto side = [](Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (const Shape& s : shapes_)
        for (std::size_t i = s.firstIndex; i + 2 < s.firstIndex + s.indexCount; i += 3) {
            const Point a = points_[s.firstPoint + indices_[i]], b = points_[s.firstPoint + indices_[i + 1]],
                        c = points_[s.firstPoint + indices_[i + 2]];
            // A triangle without area must be skipped: in a circle of radius 0 the corners
            // coincide, all three sides below would be 0 and every point would count as a hit.
            if (side(a, b, c) == 0) continue;
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
            // Mixed signs mean outside. Either winding works, and a point on an edge, where a side
            // is 0, counts as inside.
            if (!(negative && positive)) return true;
        }
    return false;
}

void Graphics::draw(Batcher& batcher) const {
    const std::span<const Point> points(points_);
    const std::span<const std::uint16_t> indices(indices_);
    for (const Shape& s : shapes_)
        batcher.drawTriangles(points.subspan(s.firstPoint, s.pointCount), indices.subspan(s.firstIndex, s.indexCount),
                              worldTransform(), s.rgb, s.alpha * worldAlpha(), blendMode_);
}

}  // namespace platform::gfx
