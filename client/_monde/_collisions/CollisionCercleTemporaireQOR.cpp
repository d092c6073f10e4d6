#include "client/_monde/_collisions/CollisionCercleTemporaireQOR.h"

#include <cmath>

void CollisionCercleTemporaireQOR::defCollisionCercleTemporaire(double x, double y, double rayon) {
    const bool valide = std::isfinite(x) && std::isfinite(y) && std::isfinite(rayon) && rayon > 0;
    x_ = valide ? x : 0;
    y_ = valide ? y : 0;
    rayon_ = valide ? rayon : 0;
}

bool CollisionCercleTemporaireQOR::dedans(double px, double py) const {
    const double ex = px - x_, ey = py - y_;
    return ex * ex + ey * ey <= rayon_ * rayon_;
}

bool CollisionCercleTemporaireQOR::retientDeplacement(double x, double y, double dx, double dy) const {
    // A target that is not a number counts as outside, so it is refused too.
    return estDefini() && dedans(x, y) && !dedans(x + dx, y + dy);
}
