#pragma once
#include <span>

#include "server/world/WorldMap.h"

// The server's side of walking into walls: the same slide as the client's,
// so that both ends agree on where a player ends up.
namespace collision {

struct Point {
    double x = 0, y = 0;
};

// Where a point at `from` that moves by (dx, dy) ends up: one unit short of
// the first wall met, then sliding along it in what is left of the move.
Point slide(std::span<const WorldMap::Segment> walls, Point from, double dx, double dy);

// Whether the straight path a -> b keeps more than `clearance` from every wall.
bool pathClear(std::span<const WorldMap::Segment> walls, Point a, Point b, double clearance);

}  // namespace collision
