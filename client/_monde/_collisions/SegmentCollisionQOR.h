#pragma once
#include <cstdint>
#include <optional>

// One wall: a line segment without thickness or side, from (x, y) to
// (x + dx, y + dy), in world units.
class SegmentCollisionQOR {
public:
    double x = 0, y = 0, dx = 0, dy = 0;
    // Given by the server; none for the movement's temporary path segments.
    std::optional<std::int32_t> identifiant;

    static SegmentCollisionQOR creerDepuisExtremites(double x1, double y1, double x2, double y2,
                                                     std::optional<std::int32_t> identifiant = std::nullopt);
    void def(double nx, double ny, double ndx, double ndy);
    void defDepuisExtremites(double x1, double y1, double x2, double y2);

    double xFin() const { return x + dx; }
    double yFin() const { return y + dy; }

    // Fraction t in [0, 1] of the path (px, py) + t (pdx, pdy) at which it meets
    // this segment; NaN when it does not (parallel and collinear paths never do).
    double intersectionExterne(double px, double py, double pdx, double pdy) const;
    // Squared distance from the point to the nearest point of the segment; a
    // zero-length segment is its start point.
    double distanceCarrePoint(double px, double py) const;
    double distancePoint(double px, double py) const;
    double determinerLongueur() const;
    double determinerCarreLongueur() const { return dx * dx + dy * dy; }

    // How far past its ends, as a fraction of its length, a segment still stops a
    // path: rounding must not open a gap where two walls share an end.
    static constexpr double TOLERANCE_EXTREMITES = 1e-9;
};
