/*
 * Turns a sequence and a frame into a clip's transform, alpha and tint. Without interpolation or a
 * next sequence, the values are written once, at initialisation. Otherwise the frame becomes a
 * progress p and each value is its start plus its delta times p, so a delta is the change over the
 * whole sequence. The result goes through the separate setters or through one matrix, and the tint
 * is combined with the clip's global tint on either path.
 */
#include "corvelle/affichage/PositionSequence.h"

#include <cmath>

#include "corvelle/affichage/BezierCubique.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/DecompositionMatrice.h"
#include "corvelle/donnees/InfoSequence.h"

namespace {

// A clip tinted as a whole keeps that tint under its sequences' own: the two multiply.
std::uint32_t composer(std::uint32_t teinte, const ClipAnim& clip) {
    if (!clip.teinteGlobale) return teinte;
    const std::uint32_t g = *clip.teinteGlobale;
    std::uint32_t r = 0;
    // Each channel is a fraction of 255: 0x80 over 0x80 gives 128 * 128 / 255 = 64, and 255 leaves
    // the other tint unchanged.
    for (int decalage : {16, 8, 0}) r |= ((teinte >> decalage & 0xFF) * (g >> decalage & 0xFF) / 255) << decalage;
    return r;
}

void majFixe(ClipAnim& clip, const InfoSequence& s) {
    clip.setPosition(float(s.posX), float(s.posY));
    clip.setScale(float(s.echelleX), float(s.echelleY));
    clip.setSkew(float(s.skewX), float(s.skewY));
    clip.setRotation(float(s.rotation));
    clip.setAlpha(float(s.alpha));
    if (const std::uint32_t teinte = composer(s.teinte, clip); clip.tint() != teinte) clip.setTint(teinte);
}

// From frame 10 to 20, frame 15 gives 0.5, which the Bezier may then reshape. An empty sequence
// gives 0, its start values, instead of dividing by zero.
double progression(const InfoSequence& s, double image) {
    const double duree = s.imageFin - s.imageDepart;
    const double p = duree > 0 ? (image - s.imageDepart) / duree : 0;
    return s.bezierActif ? bezierCubique(p, s.bezierX1, s.bezierY1, s.bezierX2, s.bezierY2) : p;
}

// Interpolates each channel apart, so that one cannot borrow from its neighbour: 200 with a delta
// of -100 at p = 0.25 gives 175. The sum must stay within 0 to 255, since the mask keeps only the
// low 8 bits.
std::uint32_t teinteA(const InfoSequence& s, double p) {
    const auto canal = [&](int decalage, int delta) {
        const int depart = int(s.teinte >> decalage & 0xFF);
        return std::uint32_t(int(depart + delta * p) & 0xFF) << decalage;
    };
    return canal(16, s.delta.rouge) | canal(8, s.delta.vert) | canal(0, s.delta.bleu);
}

void majTeinte(ClipAnim& clip, const InfoSequence& s, double p, bool tout, bool versEnfants) {
    if (!tout && !s.delta.teinte) return;
    const std::uint32_t teinte = composer(teinteA(s, p), clip);
    clip.setTint(teinte);
    if (!versEnfants) return;
    // Only direct children that are sprites take the tint, and they get the value already combined
    // with the clip's global one.
    for (const auto& enfant : clip.children())
        if (auto* sprite = dynamic_cast<platform::gfx::Sprite*>(enfant.get())) sprite->setTint(teinte);
}

void majSimple(ClipAnim& clip, const InfoSequence& s, double p, bool tout) {
    const auto& d = s.delta;
    // The setters take pairs, so both values are written as soon as one of them moves.
    if (tout || d.posX != 0 || d.posY != 0) clip.setPosition(float(s.posX + d.posX * p), float(s.posY + d.posY * p));
    if (tout || d.echelleX != 0 || d.echelleY != 0)
        clip.setScale(float(s.echelleX + d.echelleX * p), float(s.echelleY + d.echelleY * p));
    if (tout || d.skewX != 0 || d.skewY != 0) clip.setSkew(float(s.skewX + d.skewX * p), float(s.skewY + d.skewY * p));
    if (tout || d.rotation != 0) clip.setRotation(float(s.rotation + d.rotation * p));
    if (tout || d.alpha != 0) clip.setAlpha(float(s.alpha + d.alpha * p));
    majTeinte(clip, s, p, tout, false);
}

void majMatrice(ClipAnim& clip, const InfoSequence& s, double p, bool tout) {
    const auto& d = s.delta;
    const double ex = s.echelleX + d.echelleX * p, ey = s.echelleY + d.echelleY * p;
    const double sx = s.skewX + d.skewX * p, sy = s.skewY + d.skewY * p;
    const double r = s.rotation + d.rotation * p;
    // Angles are in radians. The x axis has length ex at angle r + sy, the y axis length ey turned
    // by r - sx; with no skew and a quarter turn this gives a = 0, b = ex, c = -ey, dd = 0.
    // Rotation, scale and skew mix in these terms, so the matrix is applied on each call,
    // whichever delta moves.
    const double a = std::cos(r + sy) * ex, b = std::sin(r + sy) * ex;
    const double c = -std::sin(r - sx) * ey, dd = std::cos(r - sx) * ey;
    appliquerMatrice(clip, a, b, c, dd, s.posX + d.posX * p, s.posY + d.posY * p);
    if (tout || d.alpha != 0) clip.setAlpha(float(s.alpha + d.alpha * p));
    majTeinte(clip, s, p, tout, true);
}

}  // namespace

void majPosition(ClipAnim& clip, const InfoSequence& s, double image, bool initialisation) {
    if (!s.interpolationActive || !s.aSuivante) {
        if (initialisation) majFixe(clip, s);
        return;
    }
    const double p = progression(s, image);
    if (s.interpolationComplexe)
        majMatrice(clip, s, p, initialisation);
    else
        majSimple(clip, s, p, initialisation);
}
