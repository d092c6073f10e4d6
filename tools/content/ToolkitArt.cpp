// The toolkit's window pictures: tiled wood, the nine-slice frame, the title
// plate with its side decoration, and the close button.
#include <cmath>
#include <numbers>

#include "tools/content/Catalog.h"
#include "tools/content/Noise.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;
using paint::Rgba;

namespace {

constexpr double PI = std::numbers::pi;
// The tile holds 256 / 64 = 4 planks. WOOD must stay a multiple of PLANK, or the last plank is cut
// short where the tile repeats.
constexpr int WOOD = 256, PLANK = 64;

// Planks with wavy grain; every value wraps at the tile's edges so it tiles.
void wood(cairo_t* cr, const ArtKit&) {
    // The period of 16 matches the 16.0 / WOOD below: crossing the tile once crosses the lattice
    // once, so the opposite edges meet.
    Noise n(909, 16);
    const Rgb light = hex(0x6E4A2C), dark = hex(0x4A2F1B);
    paint::pixels(cr, [&](int x, int y) {
        int plank = y / PLANK;
        // Staggers the joints at x = 37, 138, 239 and 84. They stay clear of the tile's edges, so
        // dx need not wrap.
        int joint = (37 + plank * 101) % WOOD;
        double wobble = n.fractal(x * 16.0 / WOOD, y * 16.0 / WOOD, 3);
        // Twelve whole waves fit the tile's height, so the grain meets itself at the wrap. The
        // phase jumps between planks, where the dark groove hides it.
        double grain = 0.5 + 0.5 * std::sin((y + wobble * 18) * 2 * PI * 12 / WOOD + plank);
        // y is fixed per plank, so this noise varies only along the board and gives each its own
        // tone. t stays within 0.35 to 1.
        double t = 0.35 + 0.35 * grain + 0.3 * n.at(x * 16.0 / WOOD + plank * 4, plank * 4.0);
        Rgb c = paint::mix(dark, light, t);
        int dy = y % PLANK;
        int dx = std::abs(x - joint);
        // Dark grooves come first, two rows or three columns wide; the next branch puts a light
        // edge beside them.
        if (dy < 2 || dx < 2) c = paint::darker(c, 0.55);
        else if (dy < 4 || dx < 3) c = paint::lighter(c, 0.12);
        return Rgba{c.r, c.g, c.b, 1};
    });
}

// A 300 x 300 nine-slice source, slice 100: the beam runs along the middle of
// each 100 px border (the frame straddles the window edge), uniform along its
// length so repeated edges join without seams.
void frame(cairo_t* cr, const ArtKit&) {
    // Insets from the picture's edge: the beam lies between 30 and 70, centred on 50, the middle
    // of the border.
    const double inner = 30, outer = 70;
    auto beam = [&](cairo_t* c) {
        paint::roundedRect(c, inner, inner, 300 - 2 * inner, 300 - 2 * inner, 18);
        paint::roundedRect(c, outer, outer, 300 - 2 * outer, 300 - 2 * outer, 6);
    };
    // shadow draws on a fresh context with cairo's default winding rule, under which the beam's
    // hole would fill in, so the lambda sets even-odd itself.
    paint::shadow(cr, [&](cairo_t* c) { cairo_set_fill_rule(c, CAIRO_FILL_RULE_EVEN_ODD); beam(c); }, 3, 5, 8,
                  Rgb{0, 0, 0}, 0.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    beam(cr);
    paint::set(cr, hex(0x2A170B));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    paint::set(cr, hex(0x8A5A30));
    cairo_fill(cr);
    // The path is gone by now; this only resets the rule for what follows.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Bevel lines, and a thin gold inlay down the middle of the beam.
    for (auto [d, c, a] : {std::tuple{inner + 5, hex(0xC48A52), 0.8}, {outer - 5, hex(0x3C2210), 0.7},
                           {50.0, hex(0xE3B23C), 0.9}}) {
        // d is the inset of each line: a light one at 35 near the outer edge, a dark one at 65
        // near the hole, and the wider gold one at 50.
        paint::roundedRect(cr, d, d, 300 - 2 * d, 300 - 2 * d, d < 50 ? 14 : 10);
        paint::set(cr, c, a);
        cairo_set_line_width(cr, d == 50.0 ? 2.5 : 2);
        cairo_stroke(cr);
    }
    for (double cx : {50.0, 250.0})
        for (double cy : {50.0, 250.0}) {
            // With its outline the boss spans 20 to 80 from the corner, so it stays within the 100
            // px corner slice and is not repeated along the sides.
            paint::ellipse(cr, cx, cy, 27, 27);
            paint::blob(cr, hex(0x6B8F3A), hex(0x1F2C10), 3);
            paint::ellipse(cr, cx, cy, 14, 14);
            paint::blob(cr, hex(0xE3B23C), hex(0x5A3A10), 2.5);
            paint::gloss(cr, cx - 5, cy - 6, 6, 4, 0.7);
        }
}

void titlePlate(cairo_t* cr, const ArtKit&) {
    paint::shadow(cr, [](cairo_t* c) { paint::roundedRect(c, 12, 10, 456, 58, 29); }, 0, 4, 8, Rgb{0, 0, 0}, 0.5);
    // A radius of 29 is half the height of 58, so the ends are full half circles; the gold line
    // inside follows the same rule with 23 and 46.
    paint::roundedRect(cr, 12, 10, 456, 58, 29);
    paint::blob(cr, hex(0x3B5A24), hex(0x16220C), 3);
    paint::roundedRect(cr, 20, 16, 440, 46, 23);
    paint::set(cr, hex(0xE3B23C), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    paint::gloss(cr, 240, 22, 200, 8, 0.18);
}

// Draws the leaf along the x axis from its stem at (0, 0) to its tip at (len, 0) and lets the
// transform place it. With y pointing down, angle -2.5 points left and up, 2.3 left and down. The
// blob is painted before the restore, so its shading turns with the leaf.
void leafAt(cairo_t* cr, double x, double y, double angle, double len) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.35, len * 0.8, -len * 0.25, len, 0);
    cairo_curve_to(cr, len * 0.8, len * 0.25, len * 0.3, len * 0.35, 0, 0);
    paint::blob(cr, hex(0x7BBD40), hex(0x1F3A10), 2);
    cairo_restore(cr);
}

// The left-hand flourish: a vine from the title (right edge) curling away to the left.
void titleDecoration(cairo_t* cr, const ArtKit&) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 340, 50);
    cairo_curve_to(cr, 260, 40, 200, 70, 140, 56);
    cairo_curve_to(cr, 90, 44, 60, 20, 36, 36);
    cairo_curve_to(cr, 18, 48, 30, 70, 48, 62);
    paint::set(cr, hex(0x1F3A10));
    cairo_set_line_width(cr, 9);
    // Keeps the path so the narrower green stroke can follow it, leaving a dark rim of 2 px on
    // each side.
    cairo_stroke_preserve(cr);
    paint::set(cr, hex(0x6B8F3A));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    leafAt(cr, 290, 46, -2.5, 34);
    leafAt(cr, 230, 52, 2.3, 30);
    leafAt(cr, 170, 60, -2.2, 30);
    leafAt(cr, 110, 46, 2.6, 26);
    paint::ellipse(cr, 200, 44, 7, 7);
    paint::blob(cr, hex(0xE3B23C), hex(0x5A3A10), 2);
    paint::ellipse(cr, 80, 30, 6, 6);
    paint::blob(cr, hex(0xF48FB1), hex(0x6A2A40), 2);
}

void closeButton(cairo_t* cr, const ArtKit&) {
    paint::shadow(cr, [](cairo_t* c) { paint::ellipse(c, 32, 32, 26, 26); }, 1, 3, 5, Rgb{0, 0, 0}, 0.5);
    paint::ellipse(cr, 32, 32, 26, 26);
    paint::blob(cr, hex(0xC8412F), hex(0x3A120C), 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The whole cross is drawn dark at 10, then light at 6. Finishing one bar before the other
    // would let the second bar's dark rim cut across the first. Stroking uses up the path, so each
    // pass builds it anew.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, 22, 22);
        cairo_line_to(cr, 42, 42);
        cairo_move_to(cr, 42, 22);
        cairo_line_to(cr, 22, 42);
        paint::set(cr, pass ? hex(0xFFF1D6) : hex(0x5A1A10));
        cairo_set_line_width(cr, pass ? 6 : 10);
        cairo_stroke(cr);
    }
    paint::gloss(cr, 25, 19, 12, 6, 0.45);
}

}  // namespace

// The drawing functions use fixed coordinates, so a size given here cannot change on its own; wood
// takes its size from WOOD, which its wrapping also depends on.
void addToolkitPictures(std::vector<Picture>& out) {
    using F = PictureFormat;
    out.push_back({"ressources/bois2.png", WOOD, WOOD, F::Png, wood});
    out.push_back({"ressources/cadre2.png", 300, 300, F::Png, frame});
    out.push_back({"content/interface/fond-titre.png", 480, 80, F::Png, titlePlate});
    out.push_back({"content/interface/decoration-titre.png", 344, 100, F::Png, titleDecoration});
    out.push_back({"content/interface/bouton-fermer.png", 64, 64, F::Png, closeButton});
}
