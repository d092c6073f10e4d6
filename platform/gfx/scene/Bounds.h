#pragma once
#include <algorithm>
#include <limits>

#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

// Accumulates points into an axis-aligned box.
class Bounds {
public:
    void add(Point p) {
        minX_ = std::min(minX_, p.x), minY_ = std::min(minY_, p.y);
        maxX_ = std::max(maxX_, p.x), maxY_ = std::max(maxY_, p.y);
    }
    void add(const Rectangle& r) {
        if (r.width <= 0 || r.height <= 0) return;
        add(Point{r.x, r.y});
        add(Point{r.x + r.width, r.y + r.height});
    }
    bool empty() const { return maxX_ <= minX_ || maxY_ <= minY_; }
    // Zero-sized at the origin when empty.
    Rectangle rectangle() const { return empty() ? Rectangle{} : Rectangle{minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }

private:
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX_ = kInf, minY_ = kInf, maxX_ = -kInf, maxY_ = -kInf;
};

// The overlap of two rectangles; zero-sized when they do not overlap.
inline Rectangle intersect(const Rectangle& a, const Rectangle& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace platform::gfx
