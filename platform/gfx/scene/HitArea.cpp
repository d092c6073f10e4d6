/*
 * Tests a point against a rectangle, circle or polygon, where a shape without a positive size, or
 * with under three points, contains nothing.
 */
#include "platform/gfx/scene/HitArea.h"

namespace platform::gfx {
namespace {

bool polygonContains(const Polygon& polygon, Point p) {
    const auto& pts = polygon.points;
    bool inside = false;
    // Counts the edges crossed by a ray from p towards greater x; an odd number means inside.
    // Horizontal edges fail the first test, so the division never has a zero divisor.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Point a = pts[i], b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

bool contains(const Rectangle& r, Point p) {
    return r.width > 0 && r.height > 0 && p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool contains(const HitArea& area, Point p) {
    if (const auto* r = std::get_if<Rectangle>(&area)) return contains(*r, p);
    if (const auto* c = std::get_if<Circle>(&area)) {
        const float dx = p.x - c->x, dy = p.y - c->y;
        return c->radius > 0 && dx * dx + dy * dy <= c->radius * c->radius;
    }
    const auto& polygon = std::get<Polygon>(area);
    return polygon.points.size() >= 3 && polygonContains(polygon, p);
}

}  // namespace platform::gfx
