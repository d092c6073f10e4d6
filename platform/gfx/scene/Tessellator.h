#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/scene/Geometry.h"

namespace platform::gfx {

// Turns outlines into triangles for the batcher. Output indices count from the
// first point each call appends. Scratch buffers are kept between calls.
class Tessellator {
public:
    // The inside of a simple polygon (convex or not, either winding) by ear clipping;
    // a self-crossing outline is filled as far as clipping gets. Degenerate outlines add nothing.
    void fill(std::span<const Point> outline, std::vector<Point>& points, std::vector<std::uint16_t>& indices);
    // A convex outline as a fan, cheaper than fill().
    static void fillConvex(std::span<const Point> outline, std::vector<Point>& points,
                           std::vector<std::uint16_t>& indices);
    // A line of the given width centred on the path, with mitred joins (bevelled
    // short of a spike at very sharp turns) and butt ends when open.
    void stroke(std::span<const Point> path, bool closed, float width, std::vector<Point>& points,
                std::vector<std::uint16_t>& indices);

private:
    std::vector<Point> clean_;
    std::vector<std::uint16_t> ring_;
};

}  // namespace platform::gfx
