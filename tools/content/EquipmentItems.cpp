/*
 * Builds small vector pictures with Cairo on a 48-unit grid and supplies the helpers that line,
 * erase, layer and shadow them. Callers reach a picture by numeric code through a map of plain
 * function pointers, or through a named wrapper around a file-local drawing function. Pictures are
 * made back to front: a path is built, then filled or stroked, which uses it up, and later shapes
 * hide the joins of earlier ones. Turns and clips are undone by a save and restore pair, but
 * colour and line settings may stay changed for the caller.
 */
#include "tools/content/EquipmentItems.h"

#include <cmath>
#include <numbers>

#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

namespace items {

namespace {

constexpr double PI = std::numbers::pi;
// hex is an ordinary function, so these colours may be filled in only at program start; drawing
// from another file's static initialiser could run before them.
const Rgb INK = hex(0x2A170B), STEEL = hex(0xD8E0E8), WOOD = hex(0x8A5A30), BRASS = hex(0xD8B040);

// Strokes the current path with a dark rim around a coloured line; keeps nothing.
void outlinedStroke(cairo_t* cr, Rgb c, double width, double rim = 1.3, Rgb ink = INK) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::set(cr, ink);
    // Half of a stroke lies on each side of the path, so the rim counts twice: width 2.6 with rim
    // 1.1 gives a dark pass 4.8 wide, of which 1.1 stays visible along each edge.
    cairo_set_line_width(cr, width + 2 * rim);
    // The path must survive this pass, because the narrower coloured stroke follows the same line
    // on top.
    cairo_stroke_preserve(cr);
    paint::set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// Colour, width and cap stay set on the context afterwards. The round caps reach half the width
// beyond each end of an open line.
void thinLine(cairo_t* cr, Rgb c, double width, double alpha) {
    paint::set(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void cut(cairo_t* cr, double width, double alpha) {
    cairo_save(cr);
    // DEST_OUT scales what is already there by one minus the source alpha, so the black never
    // shows: alpha 0.25 leaves 75 percent of the opacity. The restore keeps this operator out of
    // later drawing; the path is not part of the saved state and stays used up.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    if (width > 0) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

cairo_surface_t* render(int w, int h, const Art& art) {
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    art(lc);
    // This drops only the context's reference to the surface; the one from its creation passes to
    // the caller.
    cairo_destroy(lc);
    return layer;
}

// The art runs once, on a fresh context of size by size pixels, so a scale already set on cr does
// not reach it and only stretches the finished bitmap.
void withShadow(cairo_t* cr, int size, const Art& art, double dy, int radius) {
    cairo_surface_t* layer = render(size, size, art);
    // The blur works in place, so it gets a copy; the sharp layer is still needed to go over the
    // shadow.
    cairo_surface_t* soft = render(size, size, [&](cairo_t* c) {
        cairo_set_source_surface(c, layer, 0, 0);
        cairo_paint(c);
    });
    paint::blur(soft, radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    // Only the blurred copy's alpha counts here, multiplied by 0.45: a half-opaque pixel lays down
    // black at 0.225, whatever the art's colour.
    cairo_mask_surface(cr, soft, 0.5, dy);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(soft);
    cairo_surface_destroy(layer);
}

// Builds the path only; the caller paints it. The hem is not multiplied by s, so it must come in
// final units: at s = 2 the sleeves end at y = 46, and a hem matching 43 at s = 1 is 86.
void shirt(cairo_t* cr, double s, double hem) {
    cairo_move_to(cr, 17 * s, 7 * s);
    cairo_curve_to(cr, 20 * s, 11 * s, 28 * s, 11 * s, 31 * s, 7 * s);
    cairo_line_to(cr, 41 * s, 11 * s);
    cairo_line_to(cr, 45 * s, 21 * s);
    cairo_line_to(cr, 38 * s, 23 * s);
    cairo_line_to(cr, 37 * s, hem);
    cairo_line_to(cr, 11 * s, hem);
    cairo_line_to(cr, 10 * s, 23 * s);
    cairo_line_to(cr, 3 * s, 21 * s);
    cairo_line_to(cr, 7 * s, 11 * s);
    cairo_close_path(cr);
}

namespace {

// A straight blade pointing up from the origin's guard: `reach` long, `half` wide.
void blade(cairo_t* cr, double reach, double half, double guard, Rgb grip, bool parrying = false) {
    // y grows downwards, so a longer reach means a smaller tip y. With reach 30 and half 3.2 the
    // tip is at -23, the edges start to narrow at -15.96 and the full width is 6.4. The base stays
    // at y = 7, which lets guard, grip and pommel keep fixed heights.
    cairo_move_to(cr, -half, 7);
    cairo_line_to(cr, -half, 7 - reach + half * 2.2);
    cairo_line_to(cr, 0, 7 - reach);
    cairo_line_to(cr, half, 7 - reach + half * 2.2);
    cairo_line_to(cr, half, 7);
    cairo_close_path(cr);
    paint::blob(cr, STEEL, 1.2);
    cairo_move_to(cr, 0, 6);
    cairo_line_to(cr, 0, 9 - reach + half * 2.2);
    thinLine(cr, hex(0x8A98A8), 0.9, 0.8);
    paint::gloss(cr, -half * 0.4, 7 - reach * 0.55, half * 0.5, reach * 0.3, 0.6);
    paint::roundedRect(cr, -2, 10, 4, 8, 1.5);
    paint::blob(cr, grip, 1.1);
    for (double y : {12.5, 15.5}) {
        cairo_move_to(cr, -2, y);
        cairo_line_to(cr, 2, y + 1);
        thinLine(cr, paint::darker(grip, 0.5), 0.8);
    }
    // Either guard goes on after blade and grip because it hides their joint: the straight one
    // covers y = 7 to 10.6, and the grip starts at 10.
    if (parrying) {
        // Quillons curled towards the blade, to catch the other blade.
        cairo_move_to(cr, -guard / 2, 2);
        cairo_curve_to(cr, -guard / 2, 8, -3, 10, 0, 10);
        cairo_curve_to(cr, 3, 10, guard / 2, 8, guard / 2, 2);
        outlinedStroke(cr, BRASS, 2.6, 1.1);
    } else {
        paint::roundedRect(cr, -guard / 2, 7, guard, 3.6, 1.8);
        paint::blob(cr, BRASS, 1.1);
    }
    paint::ellipse(cr, 0, 20, 2.8, 2.8);
    paint::blob(cr, BRASS, 1.1);
    paint::gloss(cr, -0.8, 19, 1.2, 1, 0.7);
}

void swordItem(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 23, 25);
    // Positive angles turn clockwise on screen. The tip at (0, -23) lands near (39.3, 8.7) and the
    // pommel's far end near (6.9, 41.1), so the sword spans the grid's diagonal and stays inside
    // it.
    cairo_rotate(cr, PI / 4);
    blade(cr, 30, 3.2, 16, WOOD);
    cairo_restore(cr);
}

void daggerItem(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 22, 24);
    cairo_rotate(cr, PI / 4);
    blade(cr, 24, 3.8, 14, WOOD);
    cairo_restore(cr);
}

// The left-hand dagger points the other way and has a parrying guard.
void leftDaggerItem(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 26, 24);
    cairo_rotate(cr, -PI / 4);
    blade(cr, 24, 3.8, 15, hex(0x5A3A20), true);
    cairo_restore(cr);
}

void heater(cairo_t* cr, double inset) {
    // An inset of 3.2 gives left 10.2, right 37.8, top 8.2 and foot 40.52. The foot moves 1.4
    // times as far because the sides slope into a point there, where an equal shift would leave a
    // thinner rim.
    const double l = 7 + inset, r = 41 - inset, t = 5 + inset, b = 45 - inset * 1.4;
    cairo_move_to(cr, l, t + 3);
    cairo_curve_to(cr, 16, t - 1, 32, t - 1, r, t + 3);
    cairo_curve_to(cr, r + 0.5, 26, 34, 37, 24, b);
    cairo_curve_to(cr, 14, 37, l - 0.5, 26, l, t + 3);
    cairo_close_path(cr);
}

void shieldItem(cairo_t* cr) {
    heater(cr, 0);
    paint::blob(cr, hex(0xB8C0C8), 1.4);
    heater(cr, 3.2);
    paint::blob(cr, WOOD, hex(0x5A3A20), 0.9);
    cairo_save(cr);
    // The blob used up the path, so the inner outline is built again as a clip. The plank lines
    // run from y = 4 to 46, past the shield, and rely on it to trim them.
    heater(cr, 3.2);
    cairo_clip(cr);
    for (double x : {17.0, 24.0, 31.0}) {
        cairo_move_to(cr, x, 4);
        cairo_line_to(cr, x, 46);
        thinLine(cr, hex(0x4A2F1B), 1, 0.6);
    }
    cairo_restore(cr);
    paint::ellipse(cr, 24, 22, 6.5, 6.5);
    paint::blob(cr, BRASS, 1.2);
    paint::gloss(cr, 22, 20, 3, 2.2, 0.7);
    paint::gloss(cr, 15, 11, 7, 3, 0.35);
}

void bowItem(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 22, 26);
    cairo_rotate(cr, -PI / 4);
    // String first, so the limbs cover its ends.
    cairo_move_to(cr, -2, -20);
    cairo_line_to(cr, -2, 20);
    thinLine(cr, hex(0xF4F0E8), 1.1);
    cairo_move_to(cr, -2, -20);
    cairo_curve_to(cr, 12, -14, 14, 14, -2, 20);
    outlinedStroke(cr, hex(0xA86A34), 3.6);
    // The limb's curve passes x = 9.25 at y = 0, so this plate from 8.4 to 13.2 sits on the middle
    // of the bow.
    paint::roundedRect(cr, 8.4, -3.5, 4.8, 7, 1.5);
    paint::blob(cr, hex(0x5A3A20), 1);
    // An arrow across the bow.
    cairo_move_to(cr, -8, 0);
    // The shaft ends one unit inside the arrowhead, whose base is at x = 16, so no gap shows
    // between them.
    cairo_line_to(cr, 17, 0);
    outlinedStroke(cr, hex(0xE0C890), 1.6, 1);
    cairo_move_to(cr, 23, 0);
    cairo_line_to(cr, 16, -3.4);
    cairo_line_to(cr, 16, 3.4);
    cairo_close_path(cr);
    paint::blob(cr, STEEL, 1);
    cairo_move_to(cr, -9, -3.5);
    cairo_line_to(cr, -4, 0);
    cairo_line_to(cr, -9, 3.5);
    cairo_line_to(cr, -6, 0);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xC8403A), 0.9);
    cairo_restore(cr);
}

void strawHatItem(cairo_t* cr) {
    const Rgb straw = hex(0xE6C36A);
    paint::ellipse(cr, 24, 31, 21, 8);
    paint::blob(cr, straw, 1.4);
    paint::ellipse(cr, 24, 31.5, 16, 5.5);
    thinLine(cr, hex(0xA8843A), 0.8, 0.7);
    // The crown reaches down to y = 33, over the middle of the brim, so it has to follow the brim.
    paint::roundedRect(cr, 13, 11, 22, 22, 9);
    paint::blob(cr, straw, 1.4);
    for (double y : {16.0, 20.0}) {
        cairo_move_to(cr, 15, y);
        cairo_curve_to(cr, 20, y + 1, 28, y + 1, 33, y);
        thinLine(cr, hex(0xA8843A), 0.8, 0.7);
    }
    paint::roundedRect(cr, 13, 24, 22, 5, 1.5);
    paint::blob(cr, hex(0xB04030), 1);
    paint::gloss(cr, 19, 15, 5, 3, 0.45);
}

void woollyHatItem(cairo_t* cr) {
    const Rgb wool = hex(0xC8403A), white = hex(0xF4F0E8);
    cairo_move_to(cr, 8, 34);
    cairo_curve_to(cr, 8, 10, 40, 10, 40, 34);
    cairo_close_path(cr);
    paint::blob(cr, wool, 1.4);
    for (double x : {16.0, 24.0, 32.0}) {
        cairo_move_to(cr, x + (x - 24) * 0.3, 16);
        cairo_line_to(cr, x, 31);
        thinLine(cr, paint::darker(wool, 0.35), 1, 0.6);
    }
    // The cuff hides the dome's flat base at y = 34 and the lower ends of the ribs at 31, so it
    // follows both.
    paint::roundedRect(cr, 6, 29, 36, 10, 4);
    paint::blob(cr, white, 1.3);
    for (double x = 10; x <= 38; x += 4) {
        cairo_move_to(cr, x, 31);
        cairo_line_to(cr, x, 37);
        thinLine(cr, hex(0xB8B0A0), 0.9);
    }
    // Four overlapping circles gather in one path, and the single blob below merges them into one
    // bobble with no outlines inside it.
    for (auto [x, y] : {std::pair{20.5, 9.0}, {27.5, 9.0}, {24.0, 5.5}, {24.0, 11.0}}) paint::ellipse(cr, x, y, 4, 4);
    paint::blob(cr, white, 1.2);
    paint::gloss(cr, 16, 18, 5, 3, 0.35);
}

void glassesItem(cairo_t* cr) {
    const Rgb frame = hex(0x3A2620);
    for (double cx : {14.0, 34.0}) {
        paint::ellipse(cr, cx, 25, 8.5, 7.5);
        cairo_set_source_rgba(cr, 0.62, 0.84, 0.95, 0.55);
        cairo_fill(cr);
        paint::gloss(cr, cx - 3, 22, 3.5, 2.2, 0.8);
        // The tint's fill consumed the first ellipse, so it is built again for the frame, which
        // comes last to cover the tint's edge.
        paint::ellipse(cr, cx, 25, 8.5, 7.5);
        outlinedStroke(cr, frame, 2.2, 0.8, hex(0x120806));
    }
    cairo_move_to(cr, 22, 23);
    cairo_curve_to(cr, 23, 20.5, 25, 20.5, 26, 23);
    outlinedStroke(cr, frame, 2, 0.8, hex(0x120806));
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 24 + s * 18, 22);
        cairo_line_to(cr, 24 + s * 22.5, 19);
        outlinedStroke(cr, frame, 2, 0.8, hex(0x120806));
    }
}

void scarfItem(cairo_t* cr) {
    const Rgb blue = hex(0x3A78C8), stripe = hex(0xE8F0F8);
    // The hanging end, then the loop over it, then the knot.
    cairo_move_to(cr, 25, 18);
    cairo_line_to(cr, 35, 18);
    cairo_line_to(cr, 38, 40);
    cairo_line_to(cr, 27, 41);
    cairo_close_path(cr);
    paint::blob(cr, blue, 1.4);
    for (double y : {27.0, 33.0}) {
        cairo_move_to(cr, 26.3 + (y - 18) * 0.08, y);
        cairo_line_to(cr, 36.2 + (y - 18) * 0.12, y - 0.4);
        thinLine(cr, stripe, 2.2);
    }
    // Strands fall at 28.5, 31, 33.5 and 36. These steps are exact in binary, so rounding cannot
    // change their number.
    for (double x = 28.5; x <= 37; x += 2.5) {
        cairo_move_to(cr, x, 41);
        cairo_line_to(cr, x + 0.3, 45);
        thinLine(cr, paint::darker(blue, 0.3), 1.2);
    }
    paint::roundedRect(cr, 7, 9, 34, 12, 6);
    paint::blob(cr, blue, 1.4);
    cairo_move_to(cr, 11, 12.5);
    cairo_curve_to(cr, 18, 14, 30, 14, 37, 12.5);
    thinLine(cr, paint::lighter(blue, 0.35), 1.2, 0.8);
    paint::ellipse(cr, 30, 20, 5.5, 4.5);
    paint::blob(cr, blue, 1.3);
    paint::gloss(cr, 15, 12, 6, 2, 0.4);
}

void tunicItem(cairo_t* cr) {
    shirt(cr, 1, 43);
    paint::blob(cr, hex(0x6A9A4A), 1.4);
    paint::ellipse(cr, 24, 9.5, 7.5, 3);
    paint::blob(cr, hex(0x8AB86A), 1.1);
    paint::roundedRect(cr, 10.5, 29, 27, 5, 1.5);
    paint::blob(cr, hex(0x5A3A20), 1);
    paint::roundedRect(cr, 21, 28.2, 6, 6.6, 1.5);
    paint::blob(cr, BRASS, 0.9);
    paint::gloss(cr, 16, 16, 6, 4, 0.3);
}

void vestItem(cairo_t* cr) {
    const Rgb purple = hex(0x8A4A8A);
    cairo_move_to(cr, 17, 6);
    cairo_line_to(cr, 31, 6);
    cairo_line_to(cr, 28, 24);
    cairo_line_to(cr, 20, 24);
    cairo_close_path(cr);
    paint::blob(cr, hex(0xF4F0E8), 1);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 24 + s * 6, 5);
        cairo_line_to(cr, 24 + s * 12, 6);
        cairo_line_to(cr, 24 + s * 15, 13);
        cairo_curve_to(cr, 24 + s * 12, 17, 24 + s * 13, 21, 24 + s * 15, 23);
        cairo_line_to(cr, 24 + s * 15, 42);
        cairo_line_to(cr, 24, 43);
        cairo_line_to(cr, 24, 26);
        cairo_close_path(cr);
    }
    // Both mirrored halves are painted as one silhouette, so no outline appears where they meet at
    // x = 24; the front seam is therefore drawn separately afterwards.
    paint::blob(cr, purple, 1.4);
    cairo_move_to(cr, 24, 26);
    cairo_line_to(cr, 24, 42.5);
    thinLine(cr, paint::darker(purple, 0.6), 1.1);
    for (double y : {29.0, 34.5, 40.0}) paint::ellipse(cr, 26.3, y, 1.6, 1.6);
    paint::blob(cr, BRASS, 0.7);
    for (double s : {-1.0, 1.0}) {
        cairo_move_to(cr, 24 + s * 7, 33);
        cairo_line_to(cr, 24 + s * 12.5, 33);
        thinLine(cr, paint::darker(purple, 0.45), 1.1);
    }
    paint::gloss(cr, 16, 14, 3.5, 5, 0.3);
}

// A sticking plaster with a red cross on its pad.
void bandageItem(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, -PI / 4);
    paint::roundedRect(cr, -21, -7.5, 42, 15, 7.5);
    paint::blob(cr, hex(0xF0CCA0), 1.3);
    for (double x : {-16.0, -12.0, 12.0, 16.0})
        for (double y : {-2.5, 2.5}) paint::ellipse(cr, x, y, 0.9, 0.9);
    paint::set(cr, hex(0xB88A5A));
    cairo_fill(cr);
    paint::roundedRect(cr, -7.5, -6, 15, 12, 2);
    paint::blob(cr, hex(0xFAF6EE), hex(0xB8A890), 0.9);
    // The two bars overlap in the middle. They run in the same direction, so Cairo's default
    // winding rule keeps the centre filled; an even-odd rule would leave a hole there.
    cairo_rectangle(cr, -1.4, -4.2, 2.8, 8.4);
    cairo_rectangle(cr, -4.2, -1.4, 8.4, 2.8);
    paint::set(cr, hex(0xD83A34));
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the highlight lies level at the upper left instead of turning
    // with the plaster.
    paint::gloss(cr, 18, 17, 8, 3, 0.35);
}

void crossedSwordsItem(cairo_t* cr) {
    for (double a : {PI / 4, -PI / 4}) {
        // Saving inside the loop keeps the turns from adding up. The second sword, leaning left,
        // lies on top.
        cairo_save(cr);
        cairo_translate(cr, 24, 26);
        cairo_rotate(cr, a);
        blade(cr, 28, 3, 14, WOOD);
        cairo_restore(cr);
    }
}

// Every wardrobe code, with its picture.
const std::map<int, Draw> ITEMS = {
    {101, strawHatItem}, {102, woollyHatItem}, {103, glassesItem}, {104, scarfItem},
    {105, tunicItem},    {106, vestItem},      {201, swordItem},   {202, daggerItem},
    {203, shieldItem},   {204, bowItem},       {212, leftDaggerItem},
};

}  // namespace

// The reference stays valid until the program's static objects are destroyed; a missing code has
// to be handled by the caller's lookup.
const std::map<int, Draw>& byCode() { return ITEMS; }
void sword(cairo_t* cr) { swordItem(cr); }
void crossedSwords(cairo_t* cr) { crossedSwordsItem(cr); }
void dagger(cairo_t* cr) { daggerItem(cr); }
void shield(cairo_t* cr) { shieldItem(cr); }
void bow(cairo_t* cr) { bowItem(cr); }
void bandage(cairo_t* cr) { bandageItem(cr); }

}  // namespace items
