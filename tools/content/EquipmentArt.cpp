// Pictures of the equipment vocabulary: the item icon's background and frame,
// one icon per wardrobe item (drawn in EquipmentItems), the empty-slot
// silhouettes, the weapon-type plates of the equipment chooser and the
// profile's small button icon.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/content/Catalog.h"
#include "tools/content/EquipmentItems.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

using items::Art;
using items::cut;
using items::render;
using items::shirt;
using items::thinLine;
using items::withShadow;

namespace {

constexpr double PI = std::numbers::pi;
const Rgb GOLD = hex(0xE3B23C), GOLD_INK = hex(0x4A300C), INK = hex(0x2A170B);

// ---- frame and background, 60 x 60 ----

void iconBackground(cairo_t* cr, const ArtKit&) {
    paint::roundedRect(cr, 1.5, 1.5, 57, 57, 9);
    paint::blob(cr, hex(0x4A3020), INK, 1.5);
    // Both stops share one colour and differ in alpha. The small circle sits up and left of the
    // large one's centre, so the light seems to fall from there, and the corners beyond the large
    // circle get alpha 0.
    cairo_pattern_t* g = cairo_pattern_create_radial(26, 24, 2, 30, 30, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.78, 0.56, 0.33, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.78, 0.56, 0.33, 0);
    paint::roundedRect(cr, 1.5, 1.5, 57, 57, 9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// The frame leaves its middle clear, since it is drawn over the item.
void iconFrame(cairo_t* cr, const ArtKit&) {
    paint::roundedRect(cr, 1.5, 1.5, 57, 57, 10);
    paint::blob(cr, GOLD, GOLD_INK, 1.5);
    paint::gloss(cr, 18, 4, 16, 3, 0.6);
    // The opening must come before the lines below, or it would cut away part of them. It runs
    // from 7 to 53 both ways, wider than the 10 to 50 square that the tests require to be clear.
    paint::roundedRect(cr, 7, 7, 46, 46, 6);
    cut(cr, 0);
    paint::roundedRect(cr, 4.2, 4.2, 51.6, 51.6, 8);
    thinLine(cr, hex(0xF8E0A0), 1, 0.7);
    paint::roundedRect(cr, 7, 7, 46, 46, 6);
    thinLine(cr, GOLD_INK, 1.5);
    for (double x : {4.0, 56.0})
        for (double y : {4.0, 56.0}) paint::ellipse(cr, x, y, 1.6, 1.6);
    paint::blob(cr, hex(0xB0822A), GOLD_INK, 0.6);
}

// ---- empty slots, 62 x 62: a shape shown as a pale, softly outlined ghost ----

void silhouette(cairo_t* cr, const Art& shape) {
    // Only the mask's coverage counts from here on; the shape's own colours are lost, which is why
    // the slot drawers can paint plain white.
    cairo_surface_t* mask = render(62, 62, shape);
    cairo_push_group(cr);
    paint::set(cr, hex(0x2A1A10));
    // Stamps the mask in dark at twelve points, 30 degrees apart, on a circle of radius 1.6: i = 0
    // shifts it by (1.6, 0), i = 3 by (0, 1.6). The pale copy drawn on top at no offset leaves a
    // dark rim about 1.6 pixels wide.
    for (int i = 0; i < 12; ++i)
        cairo_mask_surface(cr, mask, 1.6 * std::cos(i * PI / 6), 1.6 * std::sin(i * PI / 6));
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 12, 56);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.94, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.7, 0.58);
    cairo_set_source(cr, g);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_pattern_destroy(g);
    cairo_pop_group_to_source(cr);
    // Fading the finished group, not the single stamps, keeps the dark layer from showing through
    // the pale one.
    cairo_paint_with_alpha(cr, 0.55);
    cairo_surface_destroy(mask);
}

// cairo_fill also clears the path, so the next shape in a drawer starts afresh.
void solid(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void strokeSolid(cairo_t* cr, double width) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void headSlot(cairo_t* cr) {
    paint::ellipse(cr, 31, 42, 25, 7.5);
    paint::roundedRect(cr, 18, 15, 26, 29, 11);
    solid(cr);
    cairo_move_to(cr, 19, 35);
    cairo_line_to(cr, 43, 35);
    cut(cr, 2.2);
}

void neckSlot(cairo_t* cr) {
    // A string of beads round the neck and a drop hanging from it.
    for (int i = 0; i <= 12; ++i) {
        // Thirteen beads from 18 to 162 degrees. y grows downwards, so the arc hangs below its
        // centre (31, 8); the middle bead, i = 6, lands at (31, 29), just above the tip of the
        // drop at (31, 31).
        const double a = (0.1 + 0.8 * i / 12) * PI;
        paint::ellipse(cr, 31 + 21 * std::cos(a), 8 + 21 * std::sin(a), 2.7, 2.7);
    }
    solid(cr);
    cairo_move_to(cr, 31, 31);
    cairo_curve_to(cr, 36, 38, 40, 43, 40, 47);
    cairo_curve_to(cr, 40, 52, 36, 55, 31, 55);
    cairo_curve_to(cr, 26, 55, 22, 52, 22, 47);
    cairo_curve_to(cr, 22, 43, 26, 38, 31, 31);
    cairo_close_path(cr);
    solid(cr);
    paint::ellipse(cr, 28, 46, 2.5, 3.5);
    cut(cr, 0, 0.5);
}

void bodySlot(cairo_t* cr) {
    shirt(cr, 62.0 / 48, 54);
    solid(cr);
}

void glassesSlot(cairo_t* cr) {
    for (double cx : {19.0, 43.0}) paint::ellipse(cr, cx, 32, 9.5, 8.5);
    strokeSolid(cr, 3.6);
    // The bridge and the arms start on the outlines of the lenses: 19 + 9.5 = 28.5 and 43 - 9.5 =
    // 33.5 inside, 9.5 and 52.5 at the sides.
    cairo_move_to(cr, 28.5, 30);
    cairo_curve_to(cr, 29.5, 26.5, 32.5, 26.5, 33.5, 30);
    cairo_move_to(cr, 9.5, 29);
    cairo_line_to(cr, 4, 25);
    cairo_move_to(cr, 52.5, 29);
    cairo_line_to(cr, 58, 25);
    strokeSolid(cr, 3);
}

void mouthSlot(cairo_t* cr) {
    cairo_move_to(cr, 7, 31);
    cairo_curve_to(cr, 16, 20, 25, 19, 31, 25);
    cairo_curve_to(cr, 37, 19, 46, 20, 55, 31);
    cairo_curve_to(cr, 46, 45, 16, 45, 7, 31);
    cairo_close_path(cr);
    solid(cr);
    cairo_move_to(cr, 11, 31);
    cairo_curve_to(cr, 20, 34.5, 42, 34.5, 51, 31);
    cut(cr, 2.2);
}

void earSlot(cairo_t* cr) {
    // A round mouse ear with a hoop through its lower rim.
    paint::ellipse(cr, 33, 25, 20, 18);
    solid(cr);
    paint::ellipse(cr, 34, 26, 12, 10.5);
    cut(cr, 0, 0.55);
    // The hoop is cut out of the ear at width 5.5 and then stroked along the same circle at 2.8,
    // which leaves a gap of (5.5 - 2.8) / 2 = 1.35 on either side where it crosses the ear.
    paint::ellipse(cr, 19, 45, 7, 7);
    cut(cr, 5.5);
    paint::ellipse(cr, 19, 45, 7, 7);
    strokeSolid(cr, 2.8);
}

void furSlot(cairo_t* cr) {
    paint::ellipse(cr, 31, 41, 12, 10);
    for (auto [x, y] : {std::pair{15.5, 27.0}, {24.5, 17.0}, {37.5, 17.0}, {46.5, 27.0}})
        paint::ellipse(cr, x, y, 5.5, 6.8);
    solid(cr);
}

void tailSlot(cairo_t* cr) {
    cairo_move_to(cr, 6, 50);
    cairo_curve_to(cr, 28, 58, 52, 48, 48, 28);
    cairo_curve_to(cr, 45, 14, 26, 14, 26, 27);
    cairo_curve_to(cr, 26, 35, 37, 36, 38, 29);
    strokeSolid(cr, 5);
}

void gloveSlot(cairo_t* cr) {
    paint::roundedRect(cr, 19, 24, 26, 25, 7);
    for (auto [x, top] : {std::pair{19.5, 13.0}, {25.8, 9.0}, {32.1, 10.0}, {38.4, 14.0}})
        paint::roundedRect(cr, x, top, 6, 22, 3);
    paint::roundedRect(cr, 18, 47, 28, 9, 2.5);
    solid(cr);
    // Only the thumb is tilted, about 40 degrees to the left. The restore brings back upright
    // coordinates for the cuts between the fingers.
    cairo_save(cr);
    cairo_translate(cr, 17, 36);
    cairo_rotate(cr, -0.7);
    paint::roundedRect(cr, -4, -12, 8, 18, 4);
    solid(cr);
    cairo_restore(cr);
    for (double x : {25.6, 31.9, 38.2}) {
        cairo_move_to(cr, x, 12);
        cairo_line_to(cr, x, 27);
    }
    cut(cr, 0.9);
    cairo_move_to(cr, 18, 47);
    cairo_line_to(cr, 46, 47);
    cut(cr, 1.6);
}

void hairstyleSlot(cairo_t* cr) {
    // Moves the origin to the slot's centre and tilts the comb. The transform is not undone here,
    // so anything drawn later on the same context would be tilted too.
    cairo_translate(cr, 31, 31);
    cairo_rotate(cr, -0.3);
    paint::roundedRect(cr, -22, -12, 44, 10, 5);
    for (int i = 0; i < 10; ++i) paint::roundedRect(cr, -19.5 + i * 4.2, -4, 2.6, 17 - (i % 2) * 2, 1.3);
    solid(cr);
}

void scaled(cairo_t* cr, double scale, items::Draw item) {
    // Puts the centre of a 48-pixel item, (24, 24), on the slot's centre: 31 - 24s + 24s = 31 for
    // any scale s. The transform stays in force after the call, so a caller that goes on drawing
    // must save and restore.
    cairo_translate(cr, 31 - 24 * scale, 31 - 24 * scale);
    cairo_scale(cr, scale, scale);
    item(cr);
}

// ---- weapon types, 62 x 62: the item on a round plate ----

void weaponPlate(cairo_t* cr, items::Draw item) {
    withShadow(cr, 62, [item](cairo_t* c) {
        paint::ellipse(c, 31, 31, 28, 28);
        paint::blob(c, GOLD, GOLD_INK, 2.2);
        paint::ellipse(c, 31, 31, 23.5, 23.5);
        paint::blob(c, hex(0x44662C), hex(0x1F2C10), 1.4);
        // Without this save and its restore, the gloss below would be moved and shrunk with the
        // item.
        cairo_save(c);
        scaled(c, 0.82, item);
        cairo_restore(c);
        paint::gloss(c, 24, 17, 12, 5, 0.3);
    });
}

// ---- the profile's Talents and Inventory button icon, 24 x 24 ----

void buttonIcon(cairo_t* cr, const ArtKit&) {
    withShadow(cr, 24, [](cairo_t* c) {
        paint::ellipse(c, 12, 11.5, 10.5, 10.5);
        paint::blob(c, GOLD, GOLD_INK, 1.2);
        paint::ellipse(c, 12, 11.5, 7.8, 7.8);
        paint::blob(c, hex(0x44662C), hex(0x1F2C10), 0.8);
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, at radius 5.8 and 2.4 in turn, make a five-pointed
            // star; i = 0 points straight up at (12, 6.2).
            const double a = -PI / 2 + i * PI / 5, r = i % 2 ? 2.4 : 5.8;
            if (i == 0) cairo_move_to(c, 12 + r * std::cos(a), 12 + r * std::sin(a));
            else cairo_line_to(c, 12 + r * std::cos(a), 12 + r * std::sin(a));
        }
        cairo_close_path(c);
        paint::blob(c, hex(0xFFE066), hex(0x3A2A08), 0.7);
        paint::gloss(c, 9, 7, 5, 2.5, 0.35);
    }, 1, 2);
}

}  // namespace

void addEquipmentPictures(std::vector<Picture>& out) {
    using F = PictureFormat;
    const std::string dir = "content/interface/icones/";
    out.push_back({"content/interface/talents.png", 24, 24, F::Png, buttonIcon});
    out.push_back({dir + "fond1.png", 60, 60, F::Png, iconBackground});
    out.push_back({dir + "cadre1.png", 60, 60, F::Png, iconFrame});
    // The lambdas here and below copy what they draw, since the pictures are drawn after this
    // function's locals are gone.
    for (const auto& [code, item] : items::byCode())
        out.push_back({dir + std::to_string(code) + ".png", 48, 48, F::Png,
                       [item](cairo_t* cr, const ArtKit&) { withShadow(cr, 48, item); }});
    // Right hand holds the sword, left hand the shield, as most players arm them.
    const std::array<std::pair<int, Art>, 12> slots = {{
        {1, headSlot}, {2, neckSlot}, {3, bodySlot}, {4, glassesSlot}, {5, mouthSlot}, {6, earSlot},
        {7, furSlot}, {8, tailSlot}, {9, gloveSlot}, {10, hairstyleSlot},
        {21, [](cairo_t* c) { scaled(c, 1.2, items::sword); }},
        {22, [](cairo_t* c) { scaled(c, 1.15, items::shield); }},
    }};
    for (const auto& [slot, shape] : slots)
        out.push_back({dir + "equipement" + std::to_string(slot) + ".png", 62, 62, F::Png,
                       [shape](cairo_t* cr, const ArtKit&) { silhouette(cr, shape); }});
    // Types 1 and 2 are both swords; the second shows two, crossed.
    const items::Draw types[] = {items::sword,  items::crossedSwords, items::dagger,
                                 items::shield, items::bow,           items::bandage};
    // File numbers start at 1 and the array at 0, so arme1.png shows types[0], the sword.
    for (int t = 1; t <= 6; ++t)
        out.push_back({dir + "arme" + std::to_string(t) + ".png", 62, 62, F::Png,
                       [item = types[t - 1]](cairo_t* cr, const ArtKit&) { weaponPlate(cr, item); }});
}
