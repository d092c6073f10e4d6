#pragma once
#include <variant>
#include <vector>

#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

struct Circle {
    float x = 0, y = 0, radius = 0;
};

// A closed polygon; points run either way round, self-crossing polygons count
// by the even-odd rule.
struct Polygon {
    std::vector<Point> points;
};

// The region of a node that answers the pointer, in the node's local coordinates.
using HitArea = std::variant<Rectangle, Circle, Polygon>;

bool contains(const Rectangle& r, Point p);
bool contains(const HitArea& area, Point p);

}  // namespace platform::gfx
