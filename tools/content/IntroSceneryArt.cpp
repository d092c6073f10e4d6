// The intro's landscape and its foreground grass. Both are placed at (-100, -100)
// of the 1920 x 1080 design area, so picture coordinates are design + 100.
#include <cmath>
#include <numbers>

#include "tools/content/Catalog.h"
#include "tools/content/Noise.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

namespace {

// The design area plus a margin of 100 on every side: 1920 + 200 and 1080 + 200.
constexpr int W = 2120, H = 1280;

// Fills the path the caller has just built and clears it. Stops run from 0 at y0 to 1 at y1;
// beyond those, Cairo continues the end colours, so a shape may be taller than its gradient.
void verticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto [at, c] : stops) cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// A ridge across the whole width: y = base + amplitude * (noise - 0.5), closed to the bottom.
void ridge(cairo_t* cr, const Noise& n, double row, double base, double amplitude, double scale) {
    cairo_move_to(cr, 0, H);
    // Larger noise means lower ground, as y points down: with base 560 and amplitude 260, a value
    // of 0.7 gives 560 + 260 * 0.2 = 612. Ridges that share one Noise need different rows, or
    // their outlines would follow the same values.
    for (int x = 0; x <= W; x += 6) cairo_line_to(cr, x, base + amplitude * (n.fractal(x * scale, row, 4) - 0.5));
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
}

void cloud(cairo_t* cr, double x, double y, double s) {
    // One lambda serves both the shadow and the cloud, so they cannot drift apart.
    auto shape = [=](cairo_t* c) {
        paint::ellipse(c, x, y, 120 * s, 42 * s);
        paint::ellipse(c, x - 60 * s, y - 18 * s, 62 * s, 48 * s);
        paint::ellipse(c, x + 30 * s, y - 38 * s, 74 * s, 60 * s);
        paint::ellipse(c, x + 95 * s, y - 8 * s, 50 * s, 36 * s);
    };
    paint::shadow(cr, shape, 6, 14, 24, hex(0x6C8FB8), 0.35);
    shape(cr);
    verticalGradient(cr, y - 100 * s, y + 40 * s, {{0, hex(0xFFFFFF)}, {0.7, hex(0xF4F1F6)}, {1, hex(0xD9DDEC)}});
}

void tree(cairo_t* cr, double x, double ground, double s, Rgb leaf) {
    // The trunk goes 2 * s below the ground line, and its top at 70 * s is hidden by the crown,
    // which reaches down to 54 * s. The whole tree is 166 * s high, about 216 at s 1.3.
    paint::roundedRect(cr, x - 9 * s, ground - 70 * s, 18 * s, 72 * s, 6 * s);
    paint::blob(cr, hex(0x7A4E2D), 3 * s);
    paint::ellipse(cr, x, ground - 110 * s, 62 * s, 56 * s);
    paint::ellipse(cr, x - 40 * s, ground - 80 * s, 40 * s, 34 * s);
    paint::ellipse(cr, x + 42 * s, ground - 84 * s, 42 * s, 36 * s);
    paint::blob(cr, leaf, 3 * s);
    paint::gloss(cr, x - 18 * s, ground - 132 * s, 26 * s, 16 * s, 0.3);
}

void sky(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, W, H);
    // The gradient ends at 760, since the land painted later covers what lies below.
    verticalGradient(cr, 0, 760, {{0, hex(0x4F9AD8)}, {0.55, hex(0x9FD0EE)}, {1, hex(0xFCE6B8)}});
    // The glow goes down before the sun's disc, and the clouds come after both.
    paint::gloss(cr, 1480, 470, 420, 300, 0.35);
    paint::ellipse(cr, 1480, 430, 70, 70);
    paint::set(cr, hex(0xFFF6D8));
    cairo_fill(cr);
    cloud(cr, 330, 230, 1.2);
    cloud(cr, 980, 140, 0.9);
    cloud(cr, 1800, 260, 1.05);
}

void farLand(cairo_t* cr, const Noise& n) {
    // The ridges go from far to near: each base is lower in the picture than the one before (560,
    // 650, 760), and the amplitude shrinks, so the farther ones show above the nearer.
    ridge(cr, n, 3.5, 560, 260, 0.004);
    verticalGradient(cr, 380, 800, {{0, hex(0x9FB3DC)}, {1, hex(0xC9D4EA)}});
    ridge(cr, n, 9.5, 650, 180, 0.006);
    verticalGradient(cr, 520, 820, {{0, hex(0x7E98C9)}, {1, hex(0xAFC3DF)}});
    ridge(cr, n, 15.5, 760, 120, 0.003);
    verticalGradient(cr, 680, 900, {{0, hex(0x9CCB66)}, {1, hex(0x7DB24A)}});
    Dice dice(21);
    for (int i = 0; i < 9; ++i) {
        // Steps of 230 with up to 40 either way keep neighbouring trunks at least 150 apart.
        double x = 80 + i * 230 + dice.range(-40, 40);
        tree(cr, x, 790 + dice.range(-20, 30), dice.range(0.45, 0.7), hex(0x5E9E3A));
    }
}

// The rise on the right where the journalist stands (feet near design y 735).
void ledge(cairo_t* cr) {
    auto shape = [](cairo_t* c) {
        cairo_move_to(c, 1380, H);
        cairo_curve_to(c, 1420, 1000, 1470, 860, 1560, 832);
        // The top runs between about y 810 and 842, which matches the feet at 735 + 100 = 835.
        cairo_curve_to(c, 1700, 806, 1900, 815, W, 842);
        cairo_line_to(c, W, H);
        cairo_close_path(c);
    };
    paint::shadow(cr, shape, -20, 10, 30, hex(0x2D4A22), 0.35);
    shape(cr);
    paint::blob(cr, hex(0x9B8467), hex(0x4E3C2C), 4);
    // The turf overlaps the rock's upper edge on both sides, so it has to be painted after it.
    cairo_move_to(cr, 1500, 900);
    cairo_curve_to(cr, 1530, 842, 1600, 822, 1700, 818);
    cairo_curve_to(cr, 1850, 812, 1990, 822, W, 840);
    cairo_line_to(cr, W, 900);
    cairo_curve_to(cr, 1900, 880, 1700, 876, 1500, 900);
    cairo_close_path(cr);
    paint::blob(cr, hex(0x6DB33C), hex(0x3C6B22), 4);
    for (auto [x, y, r] : {std::tuple{1560.0, 1000.0, 40.0}, {1720.0, 1080.0, 58.0}, {1900.0, 980.0, 46.0}}) {
        paint::ellipse(cr, x, y, r, r * 0.6);
        paint::set(cr, hex(0x6F5B45), 0.45);
        cairo_fill(cr);
    }
}

void meadow(cairo_t* cr, const Noise& n) {
    ridge(cr, n, 21.5, 930, 90, 0.002);
    verticalGradient(cr, 860, H, {{0, hex(0x86C24C)}, {1, hex(0x4F8F2E)}});
    Dice dice(31);
    for (int i = 0; i < 140; ++i) {
        // Each flower takes three numbers from the same dice, two for the place and one for the
        // colour, so an additional draw in this loop would shift the flowers after it.
        double x = dice.range(0, W), y = dice.range(960, H);
        Rgb c = dice.next() < 0.5 ? hex(0xFFF3A0) : hex(0xF7B8D2);
        paint::ellipse(cr, x, y, 4, 3);
        paint::set(cr, c, 0.85);
        cairo_fill(cr);
    }
}

void landscape(cairo_t* cr, const ArtKit&) {
    // Shared by the far ridges and the meadow, which keep apart by their rows 3.5, 9.5, 15.5 and
    // 21.5.
    Noise n(55, 64);
    sky(cr);
    farLand(cr, n);
    meadow(cr, n);
    ledge(cr);
    // Both trees come last: the first stands on the meadow, the second on the ledge, whose top is
    // near 840 there.
    tree(cr, 180, 1000, 1.3, hex(0x4F9A35));
    tree(cr, 2010, 860, 1.0, hex(0x58A03A));
}

void blade(cairo_t* cr, double x, double base, double height, double lean, double width, Rgb c) {
    // Up one side to the tip and down the other, starting 2 * width wide. With x 100, base 1200,
    // height 80 and lean 20 the tip is at (120, 1120).
    cairo_move_to(cr, x - width, base);
    cairo_curve_to(cr, x - width * 0.5, base - height * 0.5, x + lean * 0.5, base - height * 0.8, x + lean,
                   base - height);
    cairo_curve_to(cr, x + lean * 0.4, base - height * 0.7, x + width * 0.6, base - height * 0.4, x + width, base);
    cairo_close_path(cr);
    paint::set(cr, c);
    cairo_fill(cr);
}

void grass(cairo_t* cr, const ArtKit&) {
    Noise n(77, 64);
    ridge(cr, n, 4.5, 1150, 50, 0.004);
    verticalGradient(cr, 1100, H, {{0, hex(0x3F7F25)}, {1, hex(0x24521A)}});
    Dice dice(41);
    const Rgb tones[] = {hex(0x2F6B1E), hex(0x3E8A26), hex(0x56A332), hex(0x74BF45)};
    // Layers go from back to front, each 28 lower, 8 shorter and lighter than the last, so the
    // tips behind stay visible. Heights run from 40 to 110 in layer 0 and from 16 to 86 in layer
    // 3.
    for (int layer = 0; layer < 4; ++layer)
        for (int i = 0; i < 260; ++i) {
            double x = dice.range(-10, W + 10);
            double base = 1170 + layer * 28 + dice.range(-10, 20);
            double h = dice.range(40, 110) - layer * 8;
            blade(cr, x, base, h, dice.range(-30, 30), dice.range(5, 10), tones[layer]);
        }
    for (int i = 0; i < 26; ++i) {
        double x = dice.range(40, W - 40), y = dice.range(1180, 1250);
        paint::ellipse(cr, x, y, 9, 9);
        // Every third flower is pink, the rest yellow: 9 and 17 of the 26.
        paint::blob(cr, i % 3 ? hex(0xFFE066) : hex(0xF7A1C4), 2);
        paint::ellipse(cr, x, y, 3, 3);
        paint::set(cr, hex(0xC0612B));
        cairo_fill(cr);
    }
}

}  // namespace

// The sky fills the whole landscape, so JPEG will do; the grass leaves its upper part transparent
// and needs PNG.
void addIntroScenery(std::vector<Picture>& out) {
    out.push_back({"content/interface/intro/fond.jpg", W, H, PictureFormat::Jpeg, landscape});
    out.push_back({"content/interface/intro/herbe.png", W, H, PictureFormat::Png, grass});
}
