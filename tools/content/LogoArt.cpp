// The game's title logo and the studio logo animation's pieces (resource server).
#include <cmath>
#include <numbers>

#include "tools/content/Catalog.h"
#include "tools/content/Lettering.h"
#include "tools/content/Noise.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

namespace {

constexpr double PI = std::numbers::pi;

// The lower edge is the upper curve run backwards and moved down by depth, so the band is equally
// thick all along. With top 266 and sag 22 the ends sit at y = 288 and the middle at about 268.
void ribbon(cairo_t* cr, double x0, double x1, double top, double depth, double sag) {
    cairo_move_to(cr, x0, top + sag);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, top - sag * 0.2, x0 + (x1 - x0) * 0.7, top - sag * 0.2, x1, top + sag);
    cairo_line_to(cr, x1, top + sag + depth);
    cairo_curve_to(cr, x0 + (x1 - x0) * 0.7, top + depth - sag * 0.2, x0 + (x1 - x0) * 0.3, top + depth - sag * 0.2,
                   x0, top + sag + depth);
    cairo_close_path(cr);
}

// dir is -1 or 1 and mirrors the tail about its inner edge x. The outer edge is notched: from x =
// 250 to the left the points reach 140 and 138, the notch only 172.
void ribbonTail(cairo_t* cr, double x, double top, double depth, double dir) {
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + dir * 110, top + 4);
    cairo_line_to(cr, x + dir * 78, top + depth / 2 + 2);
    cairo_line_to(cr, x + dir * 112, top + depth + 2);
    cairo_line_to(cr, x, top + depth);
    cairo_close_path(cr);
}

void gameLogo(cairo_t* cr, const ArtKit& kit) {
    const Rgb green = hex(0x5FA834), darkGreen = hex(0x2C4A1A);
    const double bandTop = 266, bandDepth = 96;
    for (double dir : {-1.0, 1.0}) {
        // The tails start at x = 250 and 850 and run outwards, while the band spans 210 to 890.
        // Painting them first lets the band hide 40 px of each, so no joint shows.
        double x = 550 + dir * 300;
        paint::shadow(cr, [&](cairo_t* c) { ribbonTail(c, x, bandTop + 26, bandDepth, dir); }, 5, 8, 10);
        ribbonTail(cr, x, bandTop + 26, bandDepth, dir);
        paint::blob(cr, paint::darker(green, 0.3), darkGreen, 5);
    }
    paint::shadow(cr, [&](cairo_t* c) { ribbon(c, 210, 890, bandTop, bandDepth, 22); }, 5, 9, 12);
    ribbon(cr, 210, 890, bandTop, bandDepth, 22);
    paint::blob(cr, green, darkGreen, 5);
    lettering::paint(
        cr, [&](cairo_t* c) { lettering::arcPath(c, kit.bold, "ODYSSEY", 78, 550, 346, 1500, 12); },
        {hex(0xFFF8DC), hex(0xE9D49A), darkGreen, 7, 4});
    // Painted after the band and its word, so the large letters and their shadow lie over both.
    lettering::paint(
        cr, [&](cairo_t* c) { lettering::arcPath(c, kit.bold, "Burrowlark", 204, 550, 232, 1300, 4); },
        {hex(0xFFE680), hex(0xF08A1C), hex(0x3A1C0A), 14, 10});
    // A few sparkles on the lettering.
    for (auto [x, y, r] : {std::tuple{96.0, 70.0, 22.0}, {1010.0, 62.0, 16.0}, {700.0, 26.0, 12.0}}) {
        cairo_move_to(cr, x, y - r);
        // With both control points at the centre, each side bends inwards and leaves a
        // four-pointed star with tips r away.
        cairo_curve_to(cr, x, y, x, y, x + r, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r);
        cairo_curve_to(cr, x, y, x, y, x - r, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r);
        paint::set(cr, hex(0xFFFBE8));
        cairo_fill(cr);
    }
}

void studioBackground(cairo_t* cr, const ArtKit&) {
    // The outer radius of 1150 goes past the farthest corner, about 1104 px away, so the gradient
    // is still changing at the canvas edge.
    cairo_pattern_t* g = cairo_pattern_create_radial(958, 539, 40, 958, 539, 1150);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.23, 0.30, 0.52);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.12, 0.15, 0.32);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.03, 0.03, 0.08);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    Dice dice(7);
    for (int i = 0; i < 160; ++i) {
        // Each dot takes four values from dice in this order. Adding, dropping or moving a draw
        // changes the dots that follow.
        double x = dice.range(0, 1920), y = dice.range(0, 1080), r = dice.range(0.8, 2.6);
        double a = dice.range(0.25, 0.9);
        paint::gloss(cr, x, y, r * 2.5, r * 2.5, a);
    }
    // A soft halo behind the mascot.
    paint::gloss(cr, 958, 539, 330, 330, 0.10);
}

void badgerEar(cairo_t* cr, double x, double y) {
    paint::ellipse(cr, x, y, 46, 42);
    paint::blob(cr, hex(0x6F6B7D), 6);
    paint::ellipse(cr, x, y + 4, 24, 22);
    paint::blob(cr, hex(0xE59AA6), 0);
}

// Builds the outline without painting it, because mascotHead needs the same path for the shadow,
// the fill and the clip. The jaw's straight closing edge at y = 240 runs from x = 80 to 340,
// inside the ellipse, so the fill hides the stroke along it.
void badgerHeadShape(cairo_t* cr) {
    paint::ellipse(cr, 210, 190, 160, 138);
    // Clockwise like the ellipse, so the winding fill unites them.
    cairo_move_to(cr, 340, 240);
    cairo_curve_to(cr, 300, 330, 250, 372, 210, 372);
    cairo_curve_to(cr, 170, 372, 120, 330, 80, 240);
    cairo_close_path(cr);
}

// The bands and the blaze start above the head's top edge, so the caller has to clip to the head
// shape first.
void badgerMarkings(cairo_t* cr) {
    // Dark bands over the eyes, a white blaze that widens into the muzzle.
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 210 + s * 58, 40);
        cairo_curve_to(cr, 210 + s * 150, 90, 210 + s * 150, 240, 210 + s * 62, 330);
        cairo_curve_to(cr, 210 + s * 70, 250, 210 + s * 50, 150, 210 + s * 22, 60);
        cairo_close_path(cr);
        paint::blob(cr, hex(0x2B2735), 0);
    }
    cairo_move_to(cr, 210, 30);
    cairo_curve_to(cr, 260, 40, 250, 200, 240, 262);
    cairo_line_to(cr, 180, 262);
    cairo_curve_to(cr, 170, 200, 160, 40, 210, 30);
    // Joins the blaze's path so that one blob fills both and a single gradient runs across them.
    // Both run clockwise, and the blaze ends at y = 262, just inside the muzzle's top at 258.
    paint::ellipse(cr, 210, 318, 78, 60);
    paint::blob(cr, hex(0xF6F1E6), 0);
}

// The offsets scale with r and are not mirrored, so both eyes look the same way. For r = 26 the
// pupil sits 3.9 to the right and 2.6 down, and the highlight goes over it last.
void eye(cairo_t* cr, double x, double y, double r) {
    paint::ellipse(cr, x, y, r, r * 1.12);
    paint::blob(cr, hex(0xFFFFFF), hex(0x140F18), 3);
    paint::ellipse(cr, x + r * 0.15, y + r * 0.1, r * 0.62, r * 0.72);
    paint::set(cr, hex(0x1A1420));
    cairo_fill(cr);
    paint::ellipse(cr, x - r * 0.12, y - r * 0.25, r * 0.24, r * 0.24);
    paint::set(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// Works from back to front: the head goes over the lower part of the ears, and the features go
// over the markings. Only the head shape casts a shadow, not the ears.
void mascotHead(cairo_t* cr, const ArtKit&) {
    paint::shadow(cr, badgerHeadShape, 8, 12, 18, Rgb{0, 0, 0}, 0.45);
    badgerEar(cr, 92, 84);
    badgerEar(cr, 328, 84);
    badgerHeadShape(cr);
    paint::blob(cr, hex(0x9893A6), hex(0x2B2735), 7);
    cairo_save(cr);
    // blob has used up the path, so it is built again for the clip.
    badgerHeadShape(cr);
    cairo_clip(cr);
    badgerMarkings(cr);
    paint::gloss(cr, 150, 110, 70, 40, 0.25);
    cairo_restore(cr);
    eye(cr, 150, 205, 26);
    eye(cr, 270, 205, 26);
    paint::gloss(cr, 118, 270, 30, 18, 0.0);
    // Both cheeks go into one path and share the translucent fill below.
    for (double s : {-1.0, 1.0}) paint::ellipse(cr, 210 + s * 95, 262, 26, 15);
    paint::set(cr, hex(0xF08C9C), 0.55);
    cairo_fill(cr);
    paint::ellipse(cr, 210, 330, 34, 24);
    paint::blob(cr, hex(0x2A2028), hex(0x120C12), 3);
    paint::gloss(cr, 200, 322, 12, 7, 0.6);
    cairo_move_to(cr, 182, 356);
    cairo_curve_to(cr, 196, 372, 224, 372, 238, 356);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint::set(cr, hex(0x2B2735));
    cairo_stroke(cr);
}

void moon(cairo_t* cr, const ArtKit&) {
    // The glow reaches 128 from the centre and the disc 92, which leaves a halo around the rim.
    paint::gloss(cr, 130, 130, 128, 128, 0.35);
    paint::ellipse(cr, 130, 130, 92, 92);
    paint::blob(cr, hex(0xF4E7B8), hex(0x8C7A48), 5);
    Dice dice(11);
    for (int i = 0; i < 9; ++i) {
        // A crater lies at most 62 from the centre and is at most 20 in radius, so it ends by 82
        // and stays on the disc of radius 92.
        double a = dice.range(0, 2 * PI), d = dice.range(0, 62), r = dice.range(7, 20);
        double x = 130 + d * std::cos(a), y = 130 + d * std::sin(a);
        paint::ellipse(cr, x, y, r, r);
        paint::set(cr, hex(0xC9B57C), 0.7);
        cairo_fill(cr);
        // The lighter floor is shifted down and to the right, leaving a darker crescent at the
        // upper left that makes the crater look sunken.
        paint::ellipse(cr, x + r * 0.2, y + r * 0.25, r * 0.75, r * 0.7);
        paint::set(cr, hex(0xE1D09A), 0.8);
        cairo_fill(cr);
    }
    paint::gloss(cr, 100, 95, 40, 28, 0.45);
}

// Radius 0 selects arcPath's straight branch. For a single letter mid comes out as 0, so its
// advance is centred on x = 65, half of the 130 px picture.
void studioLetter(cairo_t* cr, const ArtKit& kit, const char* letter) {
    lettering::paint(
        cr, [&](cairo_t* c) { lettering::arcPath(c, kit.bold, letter, 150, 65, 122, 0); },
        {hex(0xFFFFFF), hex(0x9FD8FF), hex(0x142040), 7, 6});
}

void studiosWord(cairo_t* cr, const ArtKit& kit) {
    for (double s : {-1.0, 1.0}) {
        // The bars cover x = 16 to 68 and 352 to 404, leaving 16 px free at either side of the 420
        // px picture.
        paint::roundedRect(cr, 210 + s * 168 - 26, 40, 52, 5, 2.5);
        paint::set(cr, hex(0x9FD8FF), 0.9);
        cairo_fill(cr);
    }
    lettering::paint(
        cr, [&](cairo_t* c) { lettering::arcPath(c, kit.bold, "STUDIOS", 40, 210, 57, 0, 9); },
        {hex(0xE6F5FF), hex(0x7CC4F2), hex(0x142040), 4, 3});
}

}  // namespace

// Each entry pairs a size with a function whose coordinates are fixed for that size, so the two
// must change together.
void addLogoPictures(std::vector<Picture>& out) {
    using F = PictureFormat;
    out.push_back({"ressources/game_logo.png", 1100, 400, F::Png, gameLogo});
    out.push_back({"ressources/logo/background.png", 1920, 1080, F::Png, studioBackground});
    out.push_back({"ressources/logo/head.png", 420, 400, F::Png, mascotHead});
    out.push_back({"ressources/logo/moon.png", 260, 260, F::Png, moon});
    // The lambda copies l because the loop variable is gone by the time the picture is drawn; the
    // pointer stays good, as string literals live for the whole run.
    for (const char* l : {"v", "a", "r", "n", "o", "k"})
        out.push_back({std::string("ressources/logo/") + l + ".png", 130, 150, F::Png,
                       [l](cairo_t* cr, const ArtKit& kit) { studioLetter(cr, kit, l); }});
    out.push_back({"ressources/logo/studios.png", 420, 80, F::Png, studiosWord});
}
