#pragma once

#include <algorithm>
#include <cmath>

namespace platform::ui {

// An axis-aligned rectangle in page coordinates by its edges; unbounded by default.
struct PageRect {
    float left = -INFINITY, top = -INFINITY, right = INFINITY, bottom = INFINITY;

    PageRect intersect(const PageRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    bool contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool bounded() const { return std::isfinite(left) || std::isfinite(top) || std::isfinite(right) || std::isfinite(bottom); }
    bool operator==(const PageRect&) const = default;
};

}  // namespace platform::ui
