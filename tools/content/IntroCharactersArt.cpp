// The intro's five characters. Each picture's pivot (the point the intro
// places) is under the figure's feet: warrior (538, 562), botanist (338, 402),
// journalist (277, 389), cook (331, 365); the dragonfly is anchored at its
// bottom centre, with room below it so it hovers over the cook's hat.
#include <cmath>
#include <numbers>

#include "tools/content/Catalog.h"
#include "tools/content/MouseFigure.h"
#include "tools/content/Paint.h"

using mouse::Point;
using paint::hex;
using paint::Rgb;

namespace {

constexpr double PI = std::numbers::pi;
constexpr double LINE = mouse::LINE;

// Moves the origin to the feet and scales the figure, so the drawing code below works in small
// units with negative y going up. For the warrior, (0, -70) lands at (538, 562 - 70 * 5.4) = (538,
// 184). There is no save or restore: the new coordinates hold for the rest of the picture, so this
// has to be the first call.
void place(cairo_t* cr, double pivotX, double pivotY, double scale) {
    cairo_translate(cr, pivotX, pivotY);
    cairo_scale(cr, scale, scale);
    paint::shadow(cr, [](cairo_t* c) { paint::ellipse(c, 0, 0, 28, 5); }, 0, 0, 10, Rgb{0.05, 0.1, 0.02}, 0.45);
}

// Works in its own frame, with the hand at the origin and the blade along x. A negative angle
// raises the blade: the warrior's -0.88 is about 50 degrees up, and with length 64 the tip lands
// about 41 to the right of the hand and 49 above it.
void sword(cairo_t* cr, Point hand, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    // Blade along +x from the guard, with a central fuller.
    cairo_move_to(cr, 6, -3.6);
    cairo_line_to(cr, length - 8, -3.6);
    cairo_line_to(cr, length, 0);
    cairo_line_to(cr, length - 8, 3.6);
    cairo_line_to(cr, 6, 3.6);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xD9E2EC), hex(0x3A4656), LINE);
    cairo_move_to(cr, 9, 0);
    cairo_line_to(cr, length - 10, 0);
    paint::set(cr, hex(0x9AA8BA));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The guard covers the blade's blunt start at x 6, and the grip, painted next, runs up to x 4
    // over the guard. The order hides the joints.
    paint::roundedRect(cr, 3, -11, 5, 22, 2.2);
    paint::blob(cr, hex(0xE3B23C), LINE);
    paint::roundedRect(cr, -10, -2.6, 14, 5.2, 2.2);
    paint::blob(cr, hex(0x6B4423), LINE);
    paint::ellipse(cr, -11.5, 0, 3.6, 3.6);
    paint::blob(cr, hex(0xE3B23C), LINE);
    cairo_restore(cr);
}

// The parts scale with r: the field is 0.8 r, the bands end at its edge and the boss is 0.25 r.
// With r 16 that makes 12.8 and 4. The bands' width of 2.6 is fixed and does not follow r.
void shield(cairo_t* cr, Point c, double r) {
    paint::ellipse(cr, c.x, c.y, r, r);
    paint::blob(cr, hex(0xA9B3C1), hex(0x333C4A), LINE);
    paint::ellipse(cr, c.x, c.y, r * 0.8, r * 0.8);
    paint::blob(cr, hex(0x3C6FB0), 0);
    cairo_move_to(cr, c.x - r * 0.8, c.y);
    cairo_line_to(cr, c.x + r * 0.8, c.y);
    cairo_move_to(cr, c.x, c.y - r * 0.8);
    cairo_line_to(cr, c.x, c.y + r * 0.8);
    paint::set(cr, hex(0xE3B23C));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    paint::ellipse(cr, c.x, c.y, r * 0.25, r * 0.25);
    paint::blob(cr, hex(0xF0C85A), LINE * 0.8);
    paint::gloss(cr, c.x - r * 0.35, c.y - r * 0.4, r * 0.35, r * 0.2, 0.45);
}

void helmet(cairo_t* cr) {
    // With y pointing down, the arc from PI to 2 PI passes over the top, so this is the upper half
    // of a circle, reaching -70 - 24.5 = -94.5. Closing it gives a flat edge at -70, which the
    // band from -73 to -67 then hides.
    cairo_arc(cr, 0, -70, 24.5, PI, 2 * PI);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xB4BECC), hex(0x333C4A), LINE);
    paint::roundedRect(cr, -26, -73, 52, 6, 3);
    paint::blob(cr, hex(0x8D98A8), hex(0x333C4A), LINE);
    paint::gloss(cr, -9, -86, 8, 4, 0.55);
    // The plume starts at y -93, just inside the dome, and is painted after it, so it seems to
    // grow out of the crown.
    cairo_move_to(cr, -6, -93);
    cairo_curve_to(cr, -10, -106, 2, -114, 14, -110);
    cairo_curve_to(cr, 24, -106, 28, -96, 32, -92);
    cairo_curve_to(cr, 22, -96, 16, -94, 6, -92);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xD8463A), LINE);
    paint::gloss(cr, 4, -106, 6, 3, 0.45);
}

// Paints from back to front, as whatever comes later covers what is already there. The helmet must
// follow the head, and each paw must follow the object it holds.
void warrior(cairo_t* cr, const ArtKit&) {
    const mouse::Look look{hex(0x9C8A7A), hex(0xC4412F), hex(0x6B4423)};
    place(cr, 538, 562, 5.4);
    mouse::tail(cr, look, -1);
    mouse::legsAndBody(cr, look);
    paint::ellipse(cr, 0, -24, 2.6, 2.6);
    paint::blob(cr, hex(0xE3B23C), LINE * 0.6);
    // Arm, sword and paw share this point, so moving it moves all three together.
    Point hand{29, -50};
    mouse::arm(cr, look, mouse::RIGHT_SHOULDER, hand);
    sword(cr, hand, -0.88, 64);
    mouse::paw(cr, look, hand);
    mouse::head(cr, look);
    helmet(cr);
    mouse::arm(cr, look, mouse::LEFT_SHOULDER, {-22, -30});
    // The shield hides the end of the arm. The paw is drawn on top of it, about 11.7 from its
    // centre and so well within the radius of 16, and appears to hold its face.
    shield(cr, {-26, -28}, 16);
    mouse::paw(cr, look, {-16, -34});
}

void strawHat(cairo_t* cr) {
    paint::ellipse(cr, 0, -82, 30, 7);
    paint::blob(cr, hex(0xEBCB74), hex(0x7A5A22), LINE);
    // The crown's controls lie at -100, but such a curve rises only three quarters of the way: -83
    // - 0.75 * 17 is about -95.8. Its flat base stands on the brim painted before it, and the band
    // lies just above that base.
    cairo_move_to(cr, -14, -83);
    cairo_curve_to(cr, -14, -100, 14, -100, 14, -83);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xEBCB74), hex(0x7A5A22), LINE);
    paint::roundedRect(cr, -14.5, -88, 29, 4.5, 2);
    paint::blob(cr, hex(0x5E9E48), LINE * 0.6);
}

// Draws the leaf along x from its base and turns it by angle, where -PI / 2 points straight up.
// The width follows the length: each half is about 0.18 of it at its middle, so a leaf 30 long is
// about 11 wide.
void leaf(cairo_t* cr, Point base, double angle, double length, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, base.x, base.y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.28, length * 0.8, -length * 0.2, length, 0);
    // The way back uses the same control points in reverse order with y negated, which keeps both
    // halves alike.
    cairo_curve_to(cr, length * 0.8, length * 0.2, length * 0.3, length * 0.28, 0, 0);
    paint::blob(cr, c, LINE);
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, length * 0.85, 0);
    paint::set(cr, paint::lighter(c, 0.4));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// top is the middle of the pot's mouth. The leaves all start there and the pot is painted last, so
// that pot and rim cover their bases.
void pottedPlant(cairo_t* cr, Point top) {
    const Rgb green = hex(0x4FA03A);
    leaf(cr, {top.x, top.y}, -PI / 2 - 0.6, 30, green);
    leaf(cr, {top.x, top.y}, -PI / 2 + 0.55, 28, paint::lighter(green, 0.1));
    leaf(cr, {top.x, top.y}, -PI / 2 - 0.05, 38, paint::darker(green, 0.1));
    leaf(cr, {top.x, top.y}, -0.2, 22, green);
    leaf(cr, {top.x, top.y}, PI + 0.2, 22, green);
    // At the height of the longest leaf, which is 38 long and nearly upright.
    Point f{top.x + 3, top.y - 38};
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * PI / 5;
        // The petals sit 72 degrees apart. Their centres are about 6.5 from each other and their
        // radius is 4.6, so neighbours overlap. They leave a gap of 0.9 around the middle, which
        // the centre of radius 3.2 covers.
        paint::ellipse(cr, f.x + 5.5 * std::cos(a), f.y + 5.5 * std::sin(a), 4.6, 4.6);
    }
    paint::blob(cr, hex(0xF48FB1), LINE);
    paint::ellipse(cr, f.x, f.y, 3.2, 3.2);
    paint::blob(cr, hex(0xFFD54F), LINE * 0.6);
    cairo_move_to(cr, top.x - 11, top.y);
    cairo_line_to(cr, top.x + 11, top.y);
    cairo_line_to(cr, top.x + 8, top.y + 17);
    cairo_line_to(cr, top.x - 8, top.y + 17);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xCB6D3C), LINE);
    paint::roundedRect(cr, top.x - 13, top.y - 2, 26, 5.5, 2);
    paint::blob(cr, hex(0xD9804D), LINE);
}

void botanist(cairo_t* cr, const ArtKit&) {
    const mouse::Look look{hex(0xD9B98F), hex(0x6AA84F), hex(0xE9DDB8)};
    place(cr, 338, 402, 3.8);
    mouse::tail(cr, look, 1);
    mouse::legsAndBody(cr, look);
    paint::roundedRect(cr, -7, -22, 14, 8, 2);
    paint::blob(cr, paint::darker(look.outfit, 0.15), LINE * 0.7);
    mouse::head(cr, look);
    strawHat(cr);
    mouse::arm(cr, look, mouse::LEFT_SHOULDER, {-23, -27});
    // The pot goes between the arms: it is painted over the first and under the second, which ends
    // at its left side. The last paw sits at its right side, so the pot looks held from both
    // sides.
    pottedPlant(cr, {33, -36});
    mouse::arm(cr, look, mouse::RIGHT_SHOULDER, {23, -30});
    mouse::paw(cr, look, {42, -31});
}

void beret(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 4, -83);
    // Tilts the beret about 10 degrees clockwise around its own centre; the restore at the end
    // keeps the tilt from reaching later parts.
    cairo_rotate(cr, 0.18);
    paint::ellipse(cr, 0, 0, 22, 8.5);
    paint::blob(cr, hex(0x9B3B5A), LINE);
    paint::roundedRect(cr, -1.5, -12, 3, 5, 1.5);
    paint::blob(cr, hex(0x7A2C46), LINE * 0.6);
    paint::gloss(cr, -6, -3, 8, 3, 0.35);
    cairo_restore(cr);
}

void notebook(cairo_t* cr, Point c) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, -0.22);
    paint::roundedRect(cr, -13, -16, 26, 32, 2.5);
    paint::blob(cr, hex(0xC0392B), LINE);
    // The page is set off-centre on the cover, leaving 2.5 of red at the ring side and 1.5 at the
    // other.
    paint::roundedRect(cr, -10.5, -14, 22, 28, 1.5);
    paint::blob(cr, hex(0xFFF8E6), LINE * 0.5);
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, -7, -9 + i * 4.2);
        // The line ends repeat as 8, 5.5 and 3, so the text looks ragged. The last line is at -9 +
        // 5 * 4.2 = 12, still on the page, which ends at 14.
        cairo_line_to(cr, 8 - (i % 3) * 2.5, -9 + i * 4.2);
    }
    paint::set(cr, hex(0x7FA7D8));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // The rings are centred on the cover's left edge, 6 apart from -12 to 12, and so stick out
    // half way.
    for (int i = 0; i < 5; ++i) paint::ellipse(cr, -13, -12 + i * 6, 1.5, 1.5);
    paint::set(cr, hex(0x555555));
    cairo_fill(cr);
    cairo_restore(cr);
}

void pencil(cairo_t* cr, Point hand, double angle) {
    cairo_save(cr);
    cairo_translate(cr, hand.x, hand.y);
    cairo_rotate(cr, angle);
    // Coming after the rotation, this shift runs along the pencil itself. The hand then holds it
    // behind its middle, with the point 13 + 6 = 19 ahead and the eraser 11 behind.
    cairo_translate(cr, 6, 0);
    cairo_move_to(cr, -14, -2.2);
    cairo_line_to(cr, 8, -2.2);
    cairo_line_to(cr, 13, 0);
    cairo_line_to(cr, 8, 2.2);
    cairo_line_to(cr, -14, 2.2);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xF6C343), LINE * 0.7);
    paint::roundedRect(cr, -17, -2.2, 4, 4.4, 1.2);
    paint::blob(cr, hex(0xF28CA0), LINE * 0.5);
    cairo_restore(cr);
}

void journalist(cairo_t* cr, const ArtKit&) {
    const mouse::Look look{hex(0xEEE7E1), hex(0x8A5A35), hex(0x3C4A6B)};
    place(cr, 277, 389, 3.7);
    mouse::tail(cr, look, -1);
    mouse::legsAndBody(cr, look);
    // The tie comes before the head, so the head may cover its upper end.
    cairo_move_to(cr, 0, -43);
    cairo_line_to(cr, -3.5, -28);
    cairo_line_to(cr, 0, -24);
    cairo_line_to(cr, 3.5, -28);
    cairo_close_path(cr);
    paint::blob(cr, hex(0x3C4A6B), LINE * 0.6);
    mouse::head(cr, look, true);
    beret(cr);
    mouse::arm(cr, look, mouse::LEFT_SHOULDER, {-24, -36});
    // The notebook is painted between the arm and the paw: the arm's end disappears behind it, and
    // the paw grips it from the front.
    notebook(cr, {-24, -42});
    mouse::paw(cr, look, {-18, -34});
    mouse::arm(cr, look, mouse::RIGHT_SHOULDER, {12, -38});
    // PI - 0.35 points left and slightly down, towards the notebook; the tip lands near (-6, -31).
    pencil(cr, {12, -38}, PI - 0.35);
    mouse::paw(cr, look, {12, -38});
}

void toque(cairo_t* cr) {
    // Three puffs and the straight part are one path, painted in a single call. The band after
    // them starts at -90, two above the straight part's lower edge at -88, and hides it.
    paint::ellipse(cr, -10, -104, 11, 10);
    paint::ellipse(cr, 10, -104, 11, 10);
    paint::ellipse(cr, 0, -112, 13, 11);
    cairo_rectangle(cr, -14, -104, 28, 16);
    paint::blob(cr, hex(0xFBFAF6), hex(0x6E6A62), LINE);
    paint::roundedRect(cr, -15, -90, 30, 8, 2.5);
    paint::blob(cr, hex(0xEDEBE4), hex(0x6E6A62), LINE);
    paint::gloss(cr, -7, -114, 6, 4, 0.8);
}

void ladle(cairo_t* cr, Point hand) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, hand.x - 3, hand.y + 10);
    // The handle is stroked twice on one path, dark and then light. The first is wider by LINE *
    // 2, which leaves an outline of LINE on each side.
    cairo_line_to(cr, hand.x + 8, hand.y - 34);
    paint::set(cr, hex(0x4A5260));
    cairo_set_line_width(cr, 3.2 + LINE * 2);
    cairo_stroke_preserve(cr);
    paint::set(cr, hex(0xC9D1DB));
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    // Passes over the top and a little beyond half a circle at both ends, so the closing line lies
    // about 1.4 below the centre.
    cairo_arc(cr, hand.x + 9, hand.y - 40, 9, PI * 0.95, PI * 2.05);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xC9D1DB), hex(0x4A5260), LINE);
    paint::gloss(cr, hand.x + 5, hand.y - 44, 3.5, 2, 0.7);
}

void cook(cairo_t* cr, const ArtKit&) {
    const mouse::Look look{hex(0xA5754B), hex(0xF5F2EA), hex(0xD04A3A)};
    // At this scale the toque's top, at -112 - 11 = -123, lands near y 365 - 363 = 2. A taller hat
    // or a larger scale would leave the picture.
    place(cr, 331, 365, 2.95);
    mouse::tail(cr, look, 1);
    mouse::legsAndBody(cr, look);
    for (int i = 0; i < 2; ++i) paint::ellipse(cr, -4 + i * 8, -33, 1.6, 1.6);
    paint::set(cr, hex(0x6E6A62));
    cairo_fill(cr);
    mouse::head(cr, look);
    // The neckerchief follows the head so that its upper edge lies over the chin.
    cairo_move_to(cr, -13, -45);
    cairo_curve_to(cr, -6, -38, 6, -38, 13, -45);
    cairo_line_to(cr, 4, -36);
    cairo_line_to(cr, 0, -30);
    cairo_line_to(cr, -4, -36);
    cairo_close_path(cr);
    paint::blob(cr, look.outfitTrim, LINE * 0.8);
    toque(cr);
    mouse::arm(cr, look, mouse::LEFT_SHOULDER, {-24, -26});
    // One point for arm, ladle and paw; the paw comes last and closes over the handle.
    Point hand{27, -52};
    mouse::arm(cr, look, mouse::RIGHT_SHOULDER, hand);
    ladle(cr, hand);
    mouse::paw(cr, look, hand);
}

void wing(cairo_t* cr, Point root, double angle, double length, double width) {
    cairo_save(cr);
    cairo_translate(cr, root.x, root.y);
    cairo_rotate(cr, angle);
    // Centred at half the length, so the ellipse begins exactly at the root and turns around it.
    paint::ellipse(cr, length / 2, 0, length / 2, width);
    cairo_set_source_rgba(cr, 0.82, 0.95, 1.0, 0.55);
    // The fill is translucent, so what is already painted shows through; the path is kept for the
    // outline.
    cairo_fill_preserve(cr);
    paint::set(cr, hex(0x4A8FB5), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double k : {-0.4, 0.0, 0.4}) {
        cairo_move_to(cr, 4, 0);
        // The veins fan out by k * width and draw together to half of that near the tip. For width
        // 15 the outer ones are steered by 6 to each side and end 3 from the middle.
        cairo_curve_to(cr, length * 0.4, k * width, length * 0.7, k * width, length * 0.95, k * width * 0.5);
    }
    paint::set(cr, hex(0x7FB8D6), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    paint::gloss(cr, length * 0.45, -width * 0.35, length * 0.25, width * 0.25, 0.5);
    cairo_restore(cr);
}

void dragonfly(cairo_t* cr, const ArtKit&) {
    const Rgb body = hex(0x2BB5A0);
    // Unlike the other figures this one does not call place, so its coordinates are plain pixels
    // of the 260 x 230 picture. Two wings go behind the body and two, further down, in front of
    // the thorax. Head and thorax reach down to y 113, and the space below stays empty for the
    // hovering.
    wing(cr, {96, 92}, -2.3, 92, 15);
    wing(cr, {104, 94}, -0.75, 98, 16);
    // The abdomen's six parts shrink and rise to the right, from (125, 102) with radii 10 x 7.5 to
    // (215, 86) with 6 x 4.5.
    for (int i = 0; i < 6; ++i) paint::ellipse(cr, 125 + i * 18, 102 - i * 3.2, 10 - i * 0.8, 7.5 - i * 0.6);
    paint::blob(cr, body, 2.5);
    paint::ellipse(cr, 100, 100, 17, 13);
    paint::blob(cr, paint::darker(body, 0.15), 2.5);
    wing(cr, {98, 96}, -2.75, 88, 13);
    wing(cr, {106, 98}, -0.3, 92, 14);
    paint::ellipse(cr, 74, 98, 17, 15);
    paint::blob(cr, body, 2.5);
    // The eyes are centred at x 61 and 79. Each pupil sits 2 further left and each glint 2 more,
    // so the gaze goes left. The right eye is painted second and overlaps the left one.
    for (double s : {-1.0, 1.0}) {
        paint::ellipse(cr, 70 + s * 9, 89, 10, 10);
        paint::blob(cr, hex(0x8BDB4F), hex(0x2C5A1E), 2);
        paint::ellipse(cr, 68 + s * 9, 90, 4.5, 5.5);
        paint::set(cr, hex(0x1B1420));
        cairo_fill(cr);
        paint::ellipse(cr, 66 + s * 9, 87, 1.8, 1.8);
        paint::set(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 64, 106);
    cairo_curve_to(cr, 68, 110, 74, 110, 78, 106);
    paint::set(cr, hex(0x174A40));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

// The four standing figures have their pivot at half the picture's width, as with 1076 / 2 = 538.
// Width, place call and the pivot used by the intro have to change together.
void addIntroCharacters(std::vector<Picture>& out) {
    using F = PictureFormat;
    out.push_back({"content/interface/intro/guerrier.png", 1076, 600, F::Png, warrior});
    out.push_back({"content/interface/intro/botaniste.png", 676, 430, F::Png, botanist});
    out.push_back({"content/interface/intro/journaliste.png", 554, 420, F::Png, journalist});
    out.push_back({"content/interface/intro/cuistot.png", 662, 390, F::Png, cook});
    out.push_back({"content/interface/intro/libellule.png", 260, 230, F::Png, dragonfly});
}
