/*
 * Turns a window size into the logical size, the ratios between the two and the canvas mode, then
 * tells the two listeners.
 */
#include "client/_brlOdyssey/TailleEcranQOR.h"

#include <cmath>

namespace {

struct Taille {
    int largeur, hauteur;
    double ratioLargeur, ratioHauteur;
    bool pleineHauteur;
};

// The longer side is fixed at `cote`; the other follows the window's shape,
// rounded up when shrinking (so nothing is cut) and down when growing.
Taille ajuster(double w, double h, double cote, double (*arrondi)(double)) {
    if (w > h) {
        const double ratio = w / cote;
        const int hauteur = int(arrondi(h / ratio));
        // The second ratio uses the rounded side, so both map logical units exactly onto the
        // window. An 800 x 600 window gives 1280 x 960 with ratios of 0.625.
        return {int(cote), hauteur, ratio, h / hauteur, true};
    }
    const double ratio = h / cote;
    const int largeur = int(arrondi(w / ratio));
    return {largeur, int(cote), w / largeur, ratio, true};
}

Taille regle(int w, int h) {
    // One side above 1920 is enough to shrink, but both must be under 1280 to grow: 1366 x 768
    // stays as it is.
    if (w > 1920 || h > 1920) return ajuster(w, h, 1920, std::ceil);
    if (w < 1280 && h < 1280) return ajuster(w, h, 1280, std::floor);
    return {w, h, 1, 1, false};
}

}  // namespace

void TailleEcranQOR::changerTailleFenetre(int w, int h) {
    if (w <= 0 || h <= 0) {
        w = LARGEUR_INCONNUE;
        h = HAUTEUR_INCONNUE;
    }
    const Taille t = regle(w, h);
    LARGEUR = t.largeur;
    HAUTEUR = t.hauteur;
    DEMI_LARGEUR = LARGEUR / 2.0;
    DEMI_HAUTEUR = HAUTEUR / 2.0;
    RATIO_LARGEUR = t.ratioLargeur;
    RATIO_HAUTEUR = t.ratioHauteur;
    CANVAS_PLEINE_HAUTEUR = t.pleineHauteur;
    // Called last, so listeners read fields that already agree with each other.
    if (surChangementTaille) surChangementTaille(LARGEUR, HAUTEUR);
    if (surChangementTailleEcrans) surChangementTailleEcrans(LARGEUR, HAUTEUR);
}

void TailleEcranQOR::redimensionnageFenetre(int w, int h) {
    if (w != LARGEUR || h != HAUTEUR) changerTailleFenetre(w, h);
}
