/*
 * Reads and writes one keyed sequence and prepares its interpolation towards the next. Positions,
 * scales and opacity travel as thousandths, angles as 50000ths of a radian. Properties are a
 * counted list of codes and values, and those at their default are left out. Their order matters,
 * because a rotation, skew or scale read after the transformation point switches on
 * interpolationComplexe. The deltas are never written; lierSuivante computes them from two
 * neighbouring sequences.
 */
#include "corvelle/donnees/InfoSequence.h"

#include <cmath>
#include <numbers>

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

namespace {

constexpr double MILLE = 1000, ANGLE = 50000;

// Shortest signed turn from a to b, in [-pi, pi).
double ecartAngle(double a, double b) {
    constexpr double tour = 2 * std::numbers::pi;
    // fmod leaves a value strictly between minus and plus one turn, so a single correction is
    // enough. From 3 to -3 the difference is -6, which becomes about 0.283, the short way across
    // pi. An exact half turn gives -pi.
    double d = std::fmod(b - a, tour);
    if (d < -std::numbers::pi) d += tour;
    if (d >= std::numbers::pi) d -= tour;
    return d;
}

}  // namespace

InfoSequence InfoSequence::lire(ChaineOctet& flux) {
    InfoSequence s;
    s.interpolationActive = flux.lBool();
    s.bezierActif = flux.lBool();
    if (s.bezierActif) {
        s.bezierX1 = flux.l16() / MILLE;
        s.bezierY1 = flux.l16() / MILLE;
        s.bezierX2 = flux.l16() / MILLE;
        s.bezierY2 = flux.l16() / MILLE;
    }
    s.imageDepart = flux.l16();
    s.imageFin = flux.l16();
    // Remembers whether the point has already been read. The same rotation sets
    // interpolationComplexe after it but not before it, so the order of the list carries meaning.
    bool apresTransformation = false;
    for (int n = flux.l8(); n > 0; --n) {
        const auto code = flux.l8();
        switch (code) {
            case TRANSFORMATION:
                s.transformationX = flux.l32s() / MILLE;
                s.transformationY = flux.l32s() / MILLE;
                apresTransformation = true;
                break;
            case POS_X: s.posX = flux.l32s() / MILLE; break;
            case POS_Y: s.posY = flux.l32s() / MILLE; break;
            case ROTATION: s.rotation = flux.l32s() / ANGLE; s.interpolationComplexe |= apresTransformation; break;
            case SKEW_X: s.skewX = flux.l32s() / ANGLE; s.interpolationComplexe |= apresTransformation; break;
            case SKEW_Y: s.skewY = flux.l32s() / ANGLE; s.interpolationComplexe |= apresTransformation; break;
            case ROTATION_AUTO: s.typeRotationAuto = flux.l8(); s.interpolationComplexe |= apresTransformation; break;
            case ECHELLE_X: s.echelleX = flux.l32s() / MILLE; s.interpolationComplexe |= apresTransformation; break;
            case ECHELLE_Y: s.echelleY = flux.l32s() / MILLE; s.interpolationComplexe |= apresTransformation; break;
            case ALPHA: s.alpha = flux.l16() / MILLE; break;
            case TEINTE: s.teinte = static_cast<std::uint32_t>(flux.l32s()); break;
            default: break;
        }
    }
    return s;
}

void InfoSequence::ecrire(ChaineOctet& flux) const {
    flux.eBool(interpolationActive).eBool(bezierActif);
    if (bezierActif)
        for (const double v : {bezierX1, bezierY1, bezierX2, bezierY2}) flux.e16(versEntier(v, MILLE));
    flux.e16(imageDepart).e16(imageFin);

    // A value differs from its default when the integer it is written as does,
    // so that a record read back writes the same bytes.
    ChaineOctet proprietes;
    // The count precedes the properties in the stream but is known only once they are written,
    // hence the separate buffer.
    int n = 0;
    const auto entier = [&](Code code, double v, double facteur, double defaut) {
        // Comparing the scaled integers ignores differences too small to be sent: a scale of
        // 1.0004 becomes 1000, the same as the default 1, and is omitted.
        const auto w = versEntier(v, facteur);
        if (w == versEntier(defaut, facteur)) return;
        proprietes.e8(code).e32(w);
        ++n;
    };
    // The point is kept whenever the matrix mode rests on it, even at the origin.
    const auto tx = versEntier(transformationX, MILLE), ty = versEntier(transformationY, MILLE);
    // The point must come ahead of the rotation, skews and scales, or lire would not turn
    // interpolationComplexe back on.
    if (tx != 0 || ty != 0 || interpolationComplexe) proprietes.e8(TRANSFORMATION).e32(tx).e32(ty), ++n;
    entier(POS_X, posX, MILLE, 0);
    entier(POS_Y, posY, MILLE, 0);
    entier(ROTATION, rotation, ANGLE, 0);
    entier(SKEW_X, skewX, ANGLE, 0);
    entier(SKEW_Y, skewY, ANGLE, 0);
    if (typeRotationAuto != 0) proprietes.e8(ROTATION_AUTO).e8(typeRotationAuto), ++n;
    entier(ECHELLE_X, echelleX, MILLE, 1);
    entier(ECHELLE_Y, echelleY, MILLE, 1);
    // Opacity has its own line because it takes 16 bits, while the entier helper writes 32.
    if (const auto a = versEntier(alpha, MILLE); a != 1000) proprietes.e8(ALPHA).e16(a), ++n;
    if (teinte != 0xFFFFFF) proprietes.e8(TEINTE).e32(teinte), ++n;
    flux.e8(n).eChaineOctet(proprietes);  // at most 11 properties
}

// Stores what must be added to this sequence's values to reach those of s. Positions, scales and
// opacity are plain differences, while angles take the shortest turn. Nothing here refers to s
// afterwards, so the caller may move it; later changes to either sequence leave the deltas stale.
void InfoSequence::lierSuivante(const InfoSequence& s) {
    aSuivante = true;
    delta.posX = s.posX - posX;
    delta.posY = s.posY - posY;
    delta.echelleX = s.echelleX - echelleX;
    delta.echelleY = s.echelleY - echelleY;
    delta.alpha = s.alpha - alpha;
    delta.rotation = ecartAngle(rotation, s.rotation);
    // A full turn is added to the shortest one, forward for type 1 and backward for any other
    // non-zero type. From 0 to pi/2, type 1 gives 5pi/2 and the others -3pi/2.
    if (typeRotationAuto != 0) delta.rotation += typeRotationAuto == 1 ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    delta.skewX = ecartAngle(skewX, s.skewX);
    delta.skewY = ecartAngle(skewY, s.skewY);
    delta.teinte = teinte != s.teinte;
    // Channels are converted to int before subtraction so that a falling one gives a negative
    // delta: red from 0xFF to 0x00 is -255, where unsigned arithmetic would wrap.
    const auto canal = [](std::uint32_t c, int decalage) { return static_cast<int>(c >> decalage & 0xFF); };
    delta.rouge = canal(s.teinte, 16) - canal(teinte, 16);
    delta.vert = canal(s.teinte, 8) - canal(teinte, 8);
    delta.bleu = canal(s.teinte, 0) - canal(teinte, 0);
}
