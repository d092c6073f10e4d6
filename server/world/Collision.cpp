/*
 * Works out where a moving point ends up among walls, and whether a straight path stays clear of
 * them. Both rest on meet, which crosses a path with one wall. slide takes the nearest hit from
 * firstWall, stops short of it, projects the rest of the move onto that wall and looks again.
 */
#include "server/world/Collision.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace collision {
namespace {

struct Hit {
    // NaN together with a null wall means that nothing was hit.
    double t = std::numeric_limits<double>::quiet_NaN();
    const WorldMap::Segment* wall = nullptr;
};

double wallDx(const WorldMap::Segment& w) { return w.x2 - w.x1; }
double wallDy(const WorldMap::Segment& w) { return w.y2 - w.y1; }

// Where along the path (x, y) + t (dx, dy) it meets the wall; NaN when it does
// not. Bounds inclusive; parallel paths never meet.
double meet(const WorldMap::Segment& w, double x, double y, double dx, double dy) {
    double wdx = wallDx(w), wdy = wallDy(w);
    double d = dx * wdy - dy * wdx;
    double ax = x - w.x1, ay = y - w.y1;
    double t = (ay * wdx - ax * wdy) / d;
    // Negated so that NaN is refused too: a parallel path has a d of 0, which makes t infinite or
    // NaN.
    if (!(t >= 0 && t <= 1)) return std::numeric_limits<double>::quiet_NaN();
    double s = (ay * dx - ax * dy) / d;
    if (!(s >= 0 && s <= 1)) return std::numeric_limits<double>::quiet_NaN();
    return t;
}

Hit firstWall(std::span<const WorldMap::Segment> walls, double x, double y, double dx, double dy) {
    Hit best;
    for (const auto& w : walls) {
        double t = meet(w, x, y, dx, dy);
        // Strictly less, so of two walls met at the same t the earlier in the list wins.
        if (!std::isnan(t) && (std::isnan(best.t) || t < best.t)) best = {t, &w};
    }
    return best;
}

double pointSegment2(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double length2 = dx * dx + dy * dy;
    double f = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    double ex = a.x + f * dx - p.x, ey = a.y + f * dy - p.y;
    return ex * ex + ey * ey;
}

}  // namespace

Point slide(std::span<const WorldMap::Segment> walls, Point from, double dx, double dy) {
    Hit hit = firstWall(walls, from.x, from.y, dx, dy);
    // A move of (0, 0) meets no wall and leaves here, so length0 is not zero below.
    if (!hit.wall) return {from.x + dx, from.y + dy};
    double length0 = std::hypot(dx, dy);
    double ux = dx / length0, uy = dy / length0;
    const WorldMap::Segment* previous = nullptr;
    const WorldMap::Segment* beforePrevious = nullptr;
    Point start = from;
    double px = dx, py = dy;
    // Corners can bounce a path between walls; a few slides are all a move gets.
    for (int slides = 0; hit.wall; ++slides) {
        if (slides == 8) return start;
        double length = std::hypot(px, py);
        // Backs off one unit: a hit at 0.5 on a move of length 10 gives 0.4. A wall nearer than
        // one unit gives 0, not a step backwards.
        double t = std::max(hit.t - 1.0 / length, 0.0);
        Point stop{start.x + t * px, start.y + t * py};
        if (hit.wall == beforePrevious) return stop;  // wedged between two walls
        double rest = (1 - t) * length;
        Point target{stop.x + rest * ux, stop.y + rest * uy};
        const auto& w = *hit.wall;
        double wdx = wallDx(w), wdy = wallDy(w);
        double vx = target.x - stop.x, vy = target.y - stop.y;
        // f measures the move along the wall's normal (wdy, -wdx). For a wall of (0, 10) and a
        // rest of (3, 4) it is 0.3, and removing that part leaves (0, 4).
        double f = (vx * wdy - vy * wdx) / (wdx * wdx + wdy * wdy);
        Point projected{target.x - f * wdy, target.y + f * wdx};
        start = stop;
        px = projected.x - stop.x;
        py = projected.y - stop.y;
        beforePrevious = previous;
        previous = hit.wall;
        if (px == 0 && py == 0) return stop;
        hit = firstWall(walls, start.x, start.y, px, py);
    }
    return {start.x + px, start.y + py};
}

bool pathClear(std::span<const WorldMap::Segment> walls, Point a, Point b, double clearance) {
    double limit = clearance * clearance;
    for (const auto& w : walls) {
        Point c{static_cast<double>(w.x1), static_cast<double>(w.y1)};
        Point d{static_cast<double>(w.x2), static_cast<double>(w.y2)};
        if (!std::isnan(meet(w, a.x, a.y, b.x - a.x, b.y - a.y))) return false;
        // Segments that do not cross are nearest at an end of one of them, so four end distances
        // are enough.
        if (pointSegment2(a, c, d) <= limit || pointSegment2(b, c, d) <= limit || pointSegment2(c, a, b) <= limit ||
            pointSegment2(d, a, b) <= limit)
            return false;
    }
    return true;
}

}  // namespace collision
