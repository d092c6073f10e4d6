#include "corvelle/affichage/BezierCubique.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PRESQUE_NUL = 1e-6;

bool dansUnite(double u) { return u >= -1e-9 && u <= 1 + 1e-9; }

// b u^2 + c u = p, or c u = p when b vanishes too.
double racineQuadratique(double b, double c, double p) {
    if (std::abs(b) < PRESQUE_NUL) return std::abs(c) < PRESQUE_NUL ? p : p / c;
    const double r = std::sqrt(std::max(0.0, c * c + 4 * b * p));
    const double u1 = (-c + r) / (2 * b), u2 = (-c - r) / (2 * b);
    return dansUnite(u1) ? u1 : u2;
}

// a u^3 + b u^2 + c u = p with a far from zero: Cardano's one real root, or
// the first trigonometric root in [0, 1] (the last one when none is).
double racineCubique(double a, double b, double c, double p) {
    const double B = b / a, C = c / a, D = -p / a;
    const double q = C - B * B / 3, r = 2 * B * B * B / 27 - B * C / 3 + D;
    const double decalage = -B / 3;
    const double discriminant = r * r / 4 + q * q * q / 27;
    if (discriminant >= 0) {
        const double s = std::sqrt(discriminant);
        return std::cbrt(-r / 2 + s) + std::cbrt(-r / 2 - s) + decalage;
    }
    const double m = 2 * std::sqrt(-q / 3);
    const double angle = std::acos(std::clamp(3 * r / (2 * q) * std::sqrt(-3 / q), -1.0, 1.0)) / 3;
    double u = 0;
    for (int k = 0; k < 3; ++k) {
        u = m * std::cos(angle - 2 * std::numbers::pi * k / 3) + decalage;
        if (dansUnite(u)) return u;
    }
    return u;
}

double polynome(double t, double p1, double p2) {
    const double v = 1 - t;
    return 3 * v * v * t * p1 + 3 * v * t * t * p2 + t * t * t;
}

}  // namespace

double bezierCubique(double p, double x1, double y1, double x2, double y2) {
    p = std::clamp(p, 0.000001, 0.999999);
    const double a = 1 + 3 * x1 - 3 * x2, b = 3 * x2 - 6 * x1, c = 3 * x1;
    const double u = std::abs(a) < PRESQUE_NUL ? racineQuadratique(b, c, p) : racineCubique(a, b, c, p);
    return polynome(std::clamp(u, 0.0, 1.0), y1, y2);
}
