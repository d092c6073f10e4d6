/*
 * Paints the parts of a mouse around a shared origin, each as finished layers rather than as a
 * path left for the caller. Look supplies the fur and clothing colours, while skin, eyes and
 * proportions are fixed here, which keeps the figures alike. The parts overlap and nothing here
 * sorts them, so the order of the calls decides what lies in front. Line width, cap and colour
 * stay changed on the context afterwards.
 */
#include "tools/content/MouseFigure.h"

#include <cmath>

using paint::hex;
using paint::Rgb;

namespace mouse {

namespace {

const Rgb PINK = hex(0xF2A7B3);
const Rgb INK = hex(0x2A1A16);

// Strokes the same line twice, wide and dark, then narrow in c. A width of 7 is stroked at 9.6 and
// then 7, which leaves a rim of LINE on either side, round the caps too.
void limb(cairo_t* cr, Point a, Point b, double width, Rgb c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    paint::set(cr, paint::darker(c, 0.62));
    cairo_set_line_width(cr, width + LINE * 2);
    cairo_stroke_preserve(cr);
    paint::set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

void tail(cairo_t* cr, const Look& look, double side) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // side is 1 or -1 and mirrors the tail. Its root lies within the body circle, so the body
    // hides it when painted afterwards.
    cairo_move_to(cr, side * 10, -16);
    cairo_curve_to(cr, side * 34, -8, side * 46, -22, side * 40, -38);
    cairo_curve_to(cr, side * 36, -48, side * 46, -54, side * 52, -48);
    paint::set(cr, paint::darker(PINK, 0.55));
    cairo_set_line_width(cr, 3.6 + LINE * 2);
    cairo_stroke_preserve(cr);
    paint::set(cr, PINK);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
}

void legsAndBody(cairo_t* cr, const Look& look) {
    for (double s : {-1.0, 1.0}) {
        // The hips at y = -16 lie inside the body circle, which is painted over them next.
        limb(cr, {s * 8, -16}, {s * 9, -4}, 7, look.fur);
        paint::ellipse(cr, s * 10, -2.5, 8.5, 4.2);
        paint::blob(cr, PINK, LINE);
    }
    paint::ellipse(cr, 0, -28, 19, 19);
    paint::blob(cr, look.fur, LINE);
    // The outfit: a rounded smock over the lower body with a belt.
    cairo_move_to(cr, -17, -38);
    cairo_curve_to(cr, -10, -46, 10, -46, 17, -38);
    cairo_curve_to(cr, 23, -26, 22, -16, 17, -11);
    cairo_curve_to(cr, 6, -7, -6, -7, -17, -11);
    cairo_curve_to(cr, -22, -16, -23, -26, -17, -38);
    cairo_close_path(cr);
    paint::blob(cr, look.outfit, LINE);
    paint::roundedRect(cr, -20, -26, 40, 5, 2.5);
    paint::blob(cr, look.outfitTrim, LINE * 0.8);
}

void head(cairo_t* cr, const Look& look, bool glasses) {
    for (double s : {-1.0, 1.0}) {
        paint::ellipse(cr, s * 21, -82, 14, 13.5);
        paint::blob(cr, look.fur, LINE);
        paint::ellipse(cr, s * 21, -81, 8.5, 8);
        paint::blob(cr, PINK, 0);
    }
    // The skull and the muzzle share one path, so blob outlines them as a single shape with no
    // line between them.
    paint::ellipse(cr, 0, -63, 23, 20);
    paint::ellipse(cr, 0, -52, 13, 10);
    paint::blob(cr, look.fur, LINE);
    paint::ellipse(cr, 0, -53, 11, 7.5);
    paint::set(cr, paint::lighter(look.fur, 0.55));
    cairo_fill(cr);
    paint::gloss(cr, -8, -74, 9, 5, 0.3);
    for (double s : {-1.0, 1.0}) {
        paint::ellipse(cr, s * 8.5, -64, 3.4, 4.4);
        paint::set(cr, INK);
        cairo_fill(cr);
        // The -1 is not multiplied by s, so the highlight sits on the left of both eyes, as from
        // one light.
        paint::ellipse(cr, s * 8.5 - 1, -65.6, 1.2, 1.4);
        paint::set(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        paint::ellipse(cr, s * 15, -56.5, 4, 2.4);
        paint::set(cr, hex(0xF07A90), 0.45);
        cairo_fill(cr);
        for (int k = -1; k <= 1; ++k) {
            // The whiskers fan out: at k = -1, 0 and 1 they start 1.6 apart and end 4.2 apart. All
            // three are stroked together below.
            cairo_move_to(cr, s * 9, -53 + k * 1.6);
            cairo_line_to(cr, s * 24, -55 + k * 4.2);
        }
        paint::set(cr, paint::darker(look.fur, 0.5), 0.8);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    paint::ellipse(cr, 0, -56.5, 3.4, 2.6);
    paint::blob(cr, hex(0xE05A77), LINE * 0.6);
    cairo_move_to(cr, -3.4, -51.5);
    cairo_curve_to(cr, -2, -49.6, -0.4, -50, 0, -52);
    cairo_curve_to(cr, 0.4, -50, 2, -49.6, 3.4, -51.5);
    paint::set(cr, INK);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    if (!glasses) return;
    // The lenses end at x = -2.3 and 2.3 (8.5 - 6.2), just where the bridge begins and ends.
    for (double s : {-1.0, 1.0}) paint::ellipse(cr, s * 8.5, -64, 6.2, 6.2);
    cairo_move_to(cr, -2.3, -64.5);
    cairo_line_to(cr, 2.3, -64.5);
    paint::set(cr, hex(0x3B2B22));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    paint::gloss(cr, -10, -66, 2.5, 2, 0.6);
    paint::gloss(cr, 7, -66, 2.5, 2, 0.6);
}

// The paw comes last to cover the limb's round end at the hand.
void arm(cairo_t* cr, const Look& look, Point shoulder, Point hand) {
    limb(cr, shoulder, hand, 6.5, look.fur);
    paw(cr, look, hand);
}

void paw(cairo_t* cr, const Look& look, Point at) {
    paint::ellipse(cr, at.x, at.y, 4.6, 4.3);
    paint::blob(cr, paint::lighter(look.fur, 0.2), LINE);
}

}  // namespace mouse
