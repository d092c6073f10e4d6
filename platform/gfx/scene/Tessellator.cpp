/*
 * Turns outlines and paths into triangle lists. fill() and stroke() first strip repeated points
 * into clean_, so both overwrite the same scratch buffer and one Tessellator cannot serve two
 * calls at once. Each call appends to the caller's vectors but numbers its indices from 0, so the
 * caller has to add the offset of the first appended point.
 */
#include "platform/gfx/scene/Tessellator.h"

#include <cmath>

namespace platform::gfx {
namespace {

// Twice the signed area of triangle o, a, b; the sign tells on which side of the line o-a the
// point b lies.
float cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

Point unitNormal(Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    return len > 0 ? Point{-dy / len, dx / len} : Point{0, 0};
}

bool inTriangle(Point p, Point a, Point b, Point c) {
    // Mixed signs mean outside. A zero counts for neither side, so a point on an edge is inside
    // and blocks the ear, whichever way the triangle winds.
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

// Copies the outline without repeated points (and without a closing copy of the first).
void dedupe(std::span<const Point> in, std::vector<Point>& out, bool closed) {
    out.clear();
    for (const Point& p : in)
        if (out.empty() || std::abs(p.x - out.back().x) > 1e-4f || std::abs(p.y - out.back().y) > 1e-4f)
            out.push_back(p);
    if (closed && out.size() > 1 && std::abs(out.front().x - out.back().x) <= 1e-4f &&
        std::abs(out.front().y - out.back().y) <= 1e-4f)
        out.pop_back();
}

}  // namespace

void Tessellator::fillConvex(std::span<const Point> outline, std::vector<Point>& points,
                             std::vector<std::uint16_t>& indices) {
    if (outline.size() < 3) return;
    points.insert(points.end(), outline.begin(), outline.end());
    // Triangles fan out from point 0: a quad gives (0, 1, 2) and (0, 2, 3).
    for (std::size_t i = 1; i + 1 < outline.size(); ++i)
        indices.insert(indices.end(), {0, std::uint16_t(i), std::uint16_t(i + 1)});
}

void Tessellator::fill(std::span<const Point> outline, std::vector<Point>& points,
                       std::vector<std::uint16_t>& indices) {
    dedupe(outline, clean_, true);
    const std::size_t n = clean_.size();
    if (n < 3) return;
    float area = 0;
    // Shoelace sum, twice the signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 2, and
    // the reverse order gives -2; multiplying by the sign below lets one ear test serve both
    // windings.
    for (std::size_t i = 0; i < n; ++i) area += cross({0, 0}, clean_[i], clean_[(i + 1) % n]);
    if (std::abs(area) < 1e-6f) return;
    const float sign = area > 0 ? 1.f : -1.f;
    ring_.resize(n);
    for (std::size_t i = 0; i < n; ++i) ring_[i] = std::uint16_t(i);
    points.insert(points.end(), clean_.begin(), clean_.end());
    // guard counts the corners rejected in a row. A full lap without an ear ends the loop, which
    // would otherwise never finish on a self-crossing outline.
    std::size_t guard = 0, i = 0;
    while (ring_.size() > 3 && guard < ring_.size()) {
        const std::size_t m = ring_.size();
        const std::uint16_t a = ring_[(i + m - 1) % m], b = ring_[i % m], c = ring_[(i + 1) % m];
        // A reflex or straight corner is not an ear.
        bool ear = cross(clean_[a], clean_[b], clean_[c]) * sign > 0;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const std::uint16_t v = ring_[k];
            if (v != a && v != b && v != c && inTriangle(clean_[v], clean_[a], clean_[b], clean_[c])) ear = false;
        }
        if (ear) {
            indices.insert(indices.end(), {a, b, c});
            ring_.erase(ring_.begin() + std::ptrdiff_t(i % m));
            guard = 0;
        } else {
            ++i;
            ++guard;
        }
        // After a cut, i already points at the following corner; this wraps it when the last entry
        // was erased.
        i %= ring_.size();
    }
    // Also handles an outline that was a triangle from the start; a longer leftover ring adds
    // nothing.
    if (ring_.size() == 3) indices.insert(indices.end(), {ring_[0], ring_[1], ring_[2]});
}

void Tessellator::stroke(std::span<const Point> path, bool closed, float width, std::vector<Point>& points,
                         std::vector<std::uint16_t>& indices) {
    dedupe(path, clean_, closed);
    const std::size_t n = clean_.size();
    if (n < 2 || width <= 0) return;
    // Two points have no area to go round, so a closed path of two is drawn as one open segment.
    if (n < 3) closed = false;
    const float half = width / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = clean_[i];
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        // An end of an open path has one segment, whose normal serves as both n1 and n2, which
        // gives the square butt end.
        const Point n1 = hasPrev ? unitNormal(clean_[(i + n - 1) % n], p) : unitNormal(p, clean_[i + 1]);
        const Point n2 = hasNext ? unitNormal(p, clean_[(i + 1) % n]) : n1;
        Point m{n1.x + n2.x, n1.y + n2.y};
        const float len = std::hypot(m.x, m.y);
        // When the path doubles straight back the normals cancel out, so the incoming one is used
        // instead of dividing by almost zero.
        m = len > 1e-4f ? Point{m.x / len, m.y / len} : n1;
        // The miter's length grows as 1 / cos(half the turn); past 4 widths it is cut short.
        const float cosHalf = std::max(m.x * n1.x + m.y * n1.y, 0.25f);
        // With width 10, a right-angle turn has cosHalf 0.707 and reach 7.07; the 0.25 floor
        // limits reach to 20.
        const float reach = half / cosHalf;
        points.push_back({p.x + m.x * reach, p.y + m.y * reach});
        points.push_back({p.x - m.x * reach, p.y - m.y * reach});
    }
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // Path point i owns vertices 2i and 2i + 1. On a closed path the modulo joins the last
        // segment back to vertices 0 and 1.
        const auto a = std::uint16_t(2 * i), b = std::uint16_t(2 * ((i + 1) % n));
        indices.insert(indices.end(), {a, std::uint16_t(a + 1), std::uint16_t(b + 1), a, std::uint16_t(b + 1), b});
    }
}

}  // namespace platform::gfx
