/*
 * Holds the geometry of a wall as a start point and an offset. Path crossings are solved with
 * cross products and yield a fraction of the path, and point distances come from a projection
 * clamped to the wall.
 */
#include "client/_monde/_collisions/SegmentCollisionQOR.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool dansIntervalle(double v, double marge) { return v >= -marge && v <= 1 + marge; }

}  // namespace

SegmentCollisionQOR SegmentCollisionQOR::creerDepuisExtremites(double x1, double y1, double x2, double y2,
                                                               std::optional<std::int32_t> identifiant) {
    SegmentCollisionQOR s;
    s.defDepuisExtremites(x1, y1, x2, y2);
    s.identifiant = identifiant;
    return s;
}

void SegmentCollisionQOR::def(double nx, double ny, double ndx, double ndy) {
    x = nx, y = ny, dx = ndx, dy = ndy;
}

void SegmentCollisionQOR::defDepuisExtremites(double x1, double y1, double x2, double y2) {
    // The end is kept as an offset, so xFin() and yFin() recompute it and may differ from x2 and
    // y2 by rounding.
    def(x1, y1, x2 - x1, y2 - y1);
}

double SegmentCollisionQOR::intersectionExterne(double px, double py, double pdx, double pdy) const {
    constexpr double aucune = std::numeric_limits<double>::quiet_NaN();
    // Zero for parallel directions and for a zero-length wall or path. For a wall from (0, 0) to
    // (0, 10) and a path from (-5, 5) by (10, 0), d is 100 and t is 50 / 100 = 0.5.
    const double d = pdx * dy - pdy * dx;
    if (d == 0) return aucune;
    const double ax = px - x, ay = py - y;
    const double t = (ay * dx - ax * dy) / d;
    // Written so that NaN fails too.
    if (!dansIntervalle(t, 0)) return aucune;
    // Position along the wall, as t is along the path; only this one gets the tolerance.
    const double s = (ay * pdx - ax * pdy) / d;
    if (!dansIntervalle(s, TOLERANCE_EXTREMITES)) return aucune;
    return t;
}

double SegmentCollisionQOR::distanceCarrePoint(double px, double py) const {
    const double longueurCarre = determinerCarreLongueur();
    const double numerateur = std::max((px - x) * dx + (py - y) * dy, 0.0);
    // Clamped to the ends: for a wall from (0, 0) to (10, 0) and the point (13, 4), 130 / 100
    // becomes 1 and the squared distance is 25.
    const double f = longueurCarre > 0 ? std::min(numerateur / longueurCarre, 1.0) : 0.0;
    const double ex = px - (x + f * dx), ey = py - (y + f * dy);
    return ex * ex + ey * ey;
}

double SegmentCollisionQOR::distancePoint(double px, double py) const { return std::sqrt(distanceCarrePoint(px, py)); }

double SegmentCollisionQOR::determinerLongueur() const { return std::sqrt(determinerCarreLongueur()); }
