// Textures of the start resources: effect maps and masks that the shaders
// sample (they tile), the trail pieces and the mobiles' shadow.
#include <algorithm>
#include <cmath>

#include "tools/content/Catalog.h"
#include "tools/content/Noise.h"
#include "tools/content/Paint.h"

using paint::Rgba;

namespace {

constexpr int TILE = 256;

double smoothstep(double a, double b, double x) {
    double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Foam: bright cells where the noise peaks, thin white ridges between them.
void foam(cairo_t* cr, const ArtKit&) {
    Noise n(101, 8);
    paint::pixels(cr, [&](int x, int y) {
        double v = n.fractal(x * 8.0 / TILE, y * 8.0 / TILE, 4);
        double ridge = 1 - std::abs(v - 0.5) * 2;
        double a = std::max(smoothstep(0.62, 0.72, v), smoothstep(0.88, 0.97, ridge) * 0.7);
        return Rgba{1, 1, 1, a};
    });
}

// A normal map of the noise's slopes: red and green hold the x and y slope
// around 0.5, blue is flat up.
void normalMap(cairo_t* cr, std::uint32_t seed, int period, double strength) {
    Noise n(seed, period);
    auto height = [&](int x, int y) { return n.fractal(x * double(period) / TILE, y * double(period) / TILE, 3); };
    paint::pixels(cr, [&](int x, int y) {
        double dx = height((x + 1) % TILE, y) - height((x + TILE - 1) % TILE, y);
        double dy = height(x, (y + 1) % TILE) - height(x, (y + TILE - 1) % TILE);
        return Rgba{0.5 + dx * strength, 0.5 + dy * strength, 1, 1};
    });
}

void distortion(cairo_t* cr, const ArtKit&) { normalMap(cr, 202, 8, 4); }
void distortion2(cairo_t* cr, const ArtKit&) { normalMap(cr, 303, 4, 6); }

// Camouflage: three levels of blotches, as a grey mask.
void camouflageMask(cairo_t* cr, const ArtKit&) {
    Noise n(404, 6);
    paint::pixels(cr, [&](int x, int y) {
        double v = n.fractal(x * 6.0 / TILE, y * 6.0 / TILE, 3);
        double level = 0.25 + 0.35 * smoothstep(0.42, 0.46, v) + 0.4 * smoothstep(0.56, 0.6, v);
        return Rgba{level, level, level, 1};
    });
}

void radialSoft(cairo_t* cr, double cx, double cy, double rx, double ry, double r, double g, double b,
                double alpha, double hardness) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, r, g, b, alpha);
    cairo_pattern_add_color_stop_rgba(p, hardness, r, g, b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, r, g, b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void camouflageParticle(cairo_t* cr, const ArtKit&) { radialSoft(cr, 16, 16, 15, 15, 1, 1, 1, 1, 0.3); }

void trailLine(cairo_t* cr, const ArtKit&) {
    paint::pixels(cr, [](int, int y) {
        double d = (y + 0.5 - 16) / 16;
        return Rgba{1, 1, 1, std::exp(-d * d * 5)};
    });
}

void trailEnd(cairo_t* cr, const ArtKit&) {
    paint::pixels(cr, [](int x, int y) {
        double dx = std::max(0.0, x + 0.5 - 16) / 16, dy = (y + 0.5 - 16) / 16;
        return Rgba{1, 1, 1, std::exp(-(dx * dx + dy * dy) * 5)};
    });
}

void shadowBlot(cairo_t* cr, const ArtKit&) { radialSoft(cr, 64, 32, 62, 30, 0, 0, 0, 0.55, 0.45); }

// The see-through hole around the local player: opaque in an upright oval the
// size of a character, soft at its rim, clear outside.
void seeThroughMask(cairo_t* cr, const ArtKit&) {
    paint::pixels(cr, [](int x, int y) {
        double dx = (x + 0.5 - 128) / 84, dy = (y + 0.5 - 128) / 118;
        return Rgba{1, 1, 1, 1 - smoothstep(0.7, 1.0, std::sqrt(dx * dx + dy * dy))};
    });
}

}  // namespace

void addEffectPictures(std::vector<Picture>& out) {
    using F = PictureFormat;
    out.push_back({"ressources/effets/ecume.png", TILE, TILE, F::Png, foam});
    out.push_back({"ressources/effets/distorsion.png", TILE, TILE, F::Png, distortion});
    out.push_back({"ressources/effets/distorsion2.png", TILE, TILE, F::Png, distortion2});
    out.push_back({"ressources/effets/masque-camouflage.png", TILE, TILE, F::Png, camouflageMask});
    out.push_back({"ressources/effets/particule-camouflage.png", 32, 32, F::Png, camouflageParticle});
    out.push_back({"ressources/effets/trainee_ligne.png", 64, 32, F::Png, trailLine});
    out.push_back({"ressources/effets/trainee_bout.png", 32, 32, F::Png, trailEnd});
    out.push_back({"ressources/ombre.png", 128, 64, F::Png, shadowBlot});
    out.push_back({"content/fx/transparence_picto/masque.png", 256, 256, F::Png, seeThroughMask});
}
