/*
 * Offers plane distances, angle reduction, and sines and cosines looked up by milliradian. The
 * tables are filled by the explicit call or, failing that, by the first lookup, which goes through
 * index.
 */
#include "Mathematiques.h"

#include <cmath>
#include <numbers>

void Mathematiques::initialisationTableCosSin() {
    for (int k = -DEMI_TABLE; k <= DEMI_TABLE; ++k) {
        tableCosinus[static_cast<std::size_t>(k + DEMI_TABLE)] = std::cos(k / 1000.0);
        tableSinus[static_cast<std::size_t>(k + DEMI_TABLE)] = std::sin(k / 1000.0);
    }
    initialisees = true;
}

int Mathematiques::index(double a) {
    if (!initialisees) initialisationTableCosSin();
    const double k = std::trunc(a * 1000);
    // NaN and infinity cannot be converted to int, so they use the slot of angle 0.
    if (!std::isfinite(k)) return DEMI_TABLE;
    // For 7 rad, k = 7000 wraps to 718 and lands in slot 6999, the entry for 0.718 rad; the exact
    // remainder is about 0.717.
    return static_cast<int>(std::fmod(k, DEMI_TABLE + 1.0)) + DEMI_TABLE;  // wraps by 6282, keeping the sign
}

double Mathematiques::cosRapide(double a) { return tableCosinus[static_cast<std::size_t>(index(a))]; }
double Mathematiques::sinRapide(double a) { return tableSinus[static_cast<std::size_t>(index(a))]; }

double Mathematiques::distance2Points(double x1, double y1, double x2, double y2) {
    return std::sqrt(distanceCarre(x1, y1, x2, y2));
}

double Mathematiques::distanceCarre(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1, dy = y2 - y1;
    return dx * dx + dy * dy;
}

double Mathematiques::simplifierAngle(double a) {
    constexpr double PI = std::numbers::pi;
    double r = std::fmod(a + PI, 2 * PI);
    // fmod keeps the sign of its first argument: for a = -4 it gives -0.858, raised here to 5.425,
    // and the result is 2.283.
    if (r < 0) r += 2 * PI;
    return r - PI;
}

double Mathematiques::angleMinEntre2Angles(double a1, double a2) { return simplifierAngle(a1 - a2); }
