/*
 * Turns drawing calls into triangle meshes kept in shared point and index arrays, with one Shape
 * record per fill or outline naming its slice. Shape calls build a closed outline and hand it to
 * addShape(); path calls grow path_ and triangulate it again from the mark that moveTo() took.
 * Drawing, bounds and hit tests then work from the stored mesh. Changing the fill or line style
 * ends the open path, so finished meshes keep their colours.
 */
#include "platform/gfx/scene/Graphics.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/gfx/scene/DrawSink.h"
#include "platform/gfx/scene/Bounds.h"

namespace platform::gfx {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Enough segments that an edge never strays more than about a pixel from the curve.
int segmentsFor(float radius, float sweep) {
    // A full turn gets four times the root of the radius, within 8 to 256, and a partial sweep
    // gets its share: radius 100 gives 40 segments, a quarter turn of it 10.
    const int full = std::clamp(int(std::ceil(std::sqrt(std::abs(radius)) * 4)), 8, 256);
    return std::max(2, int(std::ceil(float(full) * std::abs(sweep) / kTau)));
}

}  // namespace

Graphics& Graphics::lineStyle(float width, std::uint32_t rgb, float alpha) {
    // Ends the path before the style changes; otherwise the next lineTo() would rebuild all of it
    // in the new style.
    endPath();
    lineWidth_ = std::max(width, 0.f);
    line_ = rgb & 0xFFFFFF;
    lineAlpha_ = alpha;
    return *this;
}

Graphics& Graphics::beginFill(std::uint32_t rgb, float alpha) {
    endPath();
    fill_ = rgb & 0xFFFFFF;
    fillAlpha_ = alpha;
    filling_ = true;
    return *this;
}

Graphics& Graphics::endFill() {
    endPath();
    filling_ = false;
    return *this;
}

Graphics& Graphics::drawRect(float x, float y, float width, float height) {
    endPath();
    outline_.assign({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}});
    addShape(outline_, Outline::Convex, true);
    return *this;
}

Graphics& Graphics::drawRoundedRect(float x, float y, float width, float height, float radius) {
    // Half the shorter side is the limit, where neighbouring corners meet: a 100 by 20 rectangle
    // asked for radius 30 gets 10.
    const float r = std::clamp(radius, 0.f, std::min(std::abs(width), std::abs(height)) / 2);
    if (r <= 0) return drawRect(x, y, width, height);
    endPath();
    outline_.clear();
    const float quarter = kTau / 4, pi = kTau / 2;
    // Quarter arcs run clockwise from the top right corner to the top left. The straight sides
    // need no points of their own, as they join one arc's end to the next one's start.
    ellipsePoints(x + width - r, y + r, r, r, -quarter, quarter, true);
    ellipsePoints(x + width - r, y + height - r, r, r, 0, quarter, true);
    ellipsePoints(x + r, y + height - r, r, r, quarter, quarter, true);
    ellipsePoints(x + r, y + r, r, r, pi, quarter, true);
    addShape(outline_, Outline::Convex, true);
    return *this;
}

Graphics& Graphics::drawCircle(float cx, float cy, float radius) { return drawEllipse(cx, cy, radius, radius); }

Graphics& Graphics::drawEllipse(float cx, float cy, float radiusX, float radiusY) {
    endPath();
    outline_.clear();
    // The end point is left out because after a full turn it would repeat the first; the outline
    // is closed anyway.
    ellipsePoints(cx, cy, radiusX, radiusY, 0, kTau, false);
    addShape(outline_, Outline::Convex, true);
    return *this;
}

Graphics& Graphics::drawPolygon(std::span<const Point> points) {
    endPath();
    outline_.assign(points.begin(), points.end());
    addShape(outline_, Outline::Concave, true);
    return *this;
}

Graphics& Graphics::moveTo(float x, float y) {
    endPath();
    path_.assign({{x, y}});
    // rebuildPath() cuts the arrays back to these sizes. That would also drop any shape added
    // after the path, so each draw call ends the path before adding its own.
    pathMark_ = {shapes_.size(), points_.size(), indices_.size()};
    return *this;
}

Graphics& Graphics::lineTo(float x, float y) {
    if (path_.empty()) return moveTo(x, y);
    path_.push_back({x, y});
    rebuildPath();
    return *this;
}

Graphics& Graphics::arc(float cx, float cy, float radius, float startAngle, float endAngle, bool anticlockwise) {
    // Adds a turn when the angles run against the direction: clockwise from 3 to 1 ends at 7.28, a
    // sweep of 4.28, and anticlockwise from 1 to 3 sweeps -4.28. Equal angles make a full circle.
    if (!anticlockwise && endAngle <= startAngle) endAngle += kTau;
    else if (anticlockwise && startAngle <= endAngle) startAngle += kTau;
    const float sweep = std::clamp(endAngle - startAngle, -kTau, kTau);
    if (sweep == 0 || radius <= 0) return *this;
    const Point start{cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle)};
    if (path_.empty()) moveTo(start.x, start.y);
    // ellipsePoints() appends to outline_, so the path takes its place for the call and is swapped
    // back afterwards.
    std::swap(outline_, path_);
    ellipsePoints(cx, cy, radius, radius, startAngle, sweep, true);
    std::swap(outline_, path_);
    rebuildPath();
    return *this;
}

Graphics& Graphics::closePath() {
    // Set only for this last rebuild, so that the outline joins up; the next path starts open
    // again.
    pathClosed_ = true;
    if (!path_.empty()) rebuildPath();
    path_.clear();
    pathClosed_ = false;
    return *this;
}

Graphics& Graphics::clear() {
    points_.clear();
    indices_.clear();
    shapes_.clear();
    path_.clear();
    pathClosed_ = false;
    return *this;
}

void Graphics::ellipsePoints(float cx, float cy, float rx, float ry, float start, float sweep, bool includeEnd) {
    const int segments = segmentsFor(std::max(std::abs(rx), std::abs(ry)), sweep);
    const int count = includeEnd ? segments + 1 : segments;
    for (int i = 0; i < count; ++i) {
        const float t = start + sweep * float(i) / float(segments);
        outline_.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
}

void Graphics::rebuildPath() {
    // The path's earlier mesh is replaced, not added to.
    shapes_.resize(pathMark_.shapes);
    points_.resize(pathMark_.points);
    indices_.resize(pathMark_.indices);
    addShape(path_, Outline::Concave, pathClosed_);
}

void Graphics::endPath() { path_.clear(); }

// An outline of more than 8192 points, which doubled exceeds the 16384 vertex limit, adds neither
// fill nor outline.
void Graphics::addShape(std::span<const Point> outline, Outline kind, bool closed) {
    // Indices are 16 bits per shape and a shape must fit one batch.
    if (outline.size() * 2 > DrawSink::kMaxVertices) {
        spdlog::warn("[gfx] a vector shape of {} points is too large to draw", outline.size());
        return;
    }
    // Two points enclose no area, so a single line gets only its outline, even with a fill on.
    if (filling_ && outline.size() >= 3) {
        const std::size_t firstPoint = points_.size(), firstIndex = indices_.size();
        if (kind == Outline::Convex) Tessellator::fillConvex(outline, points_, indices_);
        else tessellator_.fill(outline, points_, indices_);
        emit(fill_, fillAlpha_, firstPoint, firstIndex);
    }
    if (lineWidth_ > 0) {
        const std::size_t firstPoint = points_.size(), firstIndex = indices_.size();
        tessellator_.stroke(outline, closed, lineWidth_, points_, indices_);
        emit(line_, lineAlpha_, firstPoint, firstIndex);
    }
}

void Graphics::emit(std::uint32_t rgb, float alpha, std::size_t firstPoint, std::size_t firstIndex) {
    // Without new triangles no record is made, so each stored shape has indices to draw.
    if (indices_.size() == firstIndex) return;
    shapes_.push_back({rgb, alpha, firstPoint, points_.size() - firstPoint, firstIndex, indices_.size() - firstIndex});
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
            // In a flat triangle every side value is zero for a point on its line, which would
            // pass the test below as a hit.
            if (side(a, b, c) == 0) continue;
            const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
            // A point is outside only when it lies on different sides of the edges, so either
            // winding works and edges count as hits. For (0,0), (4,0), (0,4), the point (1,1)
            // gives 4, 8, 4 and is inside; (5,1) gives 4 and -8 and is outside.
            const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(negative && positive)) return true;
        }
    return false;
}

void Graphics::draw(DrawSink& sink) const {
    const std::span<const Point> points(points_);
    const std::span<const std::uint16_t> indices(indices_);
    for (const Shape& s : shapes_)
        sink.drawTriangles(points.subspan(s.firstPoint, s.pointCount), indices.subspan(s.firstIndex, s.indexCount),
                              worldTransform(), s.rgb, s.alpha * worldAlpha(), blendMode_);
}

}  // namespace platform::gfx
