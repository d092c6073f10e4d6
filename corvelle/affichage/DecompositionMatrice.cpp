/*
 * Splits a 2D affine matrix into the rotation or skews, scale and position that a scene node
 * stores.
 */
#include "corvelle/affichage/DecompositionMatrice.h"

#include <cmath>
#include <numbers>

#include "platform/gfx/scene/Container.h"

void appliquerMatrice(platform::gfx::Container& noeud, double a, double b, double c, double d, double tx, double ty) {
    constexpr double seuil = 0.00001, tour = 2 * std::numbers::pi;
    const double skewX = -std::atan2(-c, d), skewY = std::atan2(b, a);
    const double somme = std::abs(skewX + skewY);
    // A half turn (a = d = -1, b = c = 0) gives two skews of pi, whose sum is a full turn, hence
    // the second test.
    if (somme < seuil || std::abs(tour - somme) < seuil) {
        double rotation = skewY;
        if (a < 0 && d >= 0) rotation += rotation <= 0 ? std::numbers::pi : -std::numbers::pi;
        noeud.setRotation(float(rotation));
        noeud.setSkew(0, 0);
    } else {
        noeud.setRotation(0);
        noeud.setSkew(float(skewX), float(skewY));
    }
    // Scales are lengths and never negative, so a mirror (a = -1, d = 1) is carried by skews of 0
    // and pi.
    noeud.setScale(float(std::sqrt(a * a + b * b)), float(std::sqrt(c * c + d * d)));
    noeud.setPosition(float(tx), float(ty));
}
