// brl-draw-pad <folder>: draws the on-screen thumb-stick (pad.png, the 50 x 50
// knob; fond-pad.png, its 300 x 300 base) and the 32 x 32 window icon (icon.png).
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <cairo.h>

namespace {

constexpr double kTurn = 2 * M_PI;

// Takes over the surface: it is destroyed whether or not the write succeeds, so callers must not
// touch it afterwards.
bool save(cairo_surface_t* surface, const std::filesystem::path& file) {
    const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) std::fprintf(stderr, "brl-draw-pad: cannot write %s\n", file.c_str());
    cairo_surface_destroy(surface);
    return ok;
}

// A lit sphere: light from the upper left, a soft dark rim so it reads on any ground.
bool drawKnob(const std::filesystem::path& file) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 50, 50);
    auto* cr = cairo_create(s);
    // The inner circle sits off centre at (19, 18), which pulls the bright spot to the upper left.
    // The outer radius of 23 matches the rim: radius 22 plus half of the 2-wide stroke.
    auto* fill = cairo_pattern_create_radial(19, 18, 2, 25, 25, 23);
    cairo_pattern_add_color_stop_rgba(fill, 0, 0.98, 0.96, 0.90, 0.95);
    cairo_pattern_add_color_stop_rgba(fill, 0.6, 0.80, 0.76, 0.68, 0.90);
    cairo_pattern_add_color_stop_rgba(fill, 1, 0.45, 0.40, 0.34, 0.90);
    cairo_arc(cr, 25, 25, 22, 0, kTurn);
    cairo_set_source(cr, fill);
    // Keeps the path, so the stroke follows the same circle.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.10, 0.07, 0.05, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(fill);
    cairo_destroy(cr);
    return save(s, file);
}

// A translucent dark disc inside a light ring, with four direction notches.
bool drawBase(const std::filesystem::path& file) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    auto* cr = cairo_create(s);
    auto* disc = cairo_pattern_create_radial(150, 150, 20, 150, 150, 140);
    cairo_pattern_add_color_stop_rgba(disc, 0, 0.08, 0.06, 0.05, 0.15);
    cairo_pattern_add_color_stop_rgba(disc, 1, 0.08, 0.06, 0.05, 0.45);
    cairo_arc(cr, 150, 150, 140, 0, kTurn);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    // cairo_fill() consumed the path, so the circle is laid again. The 8-wide stroke covers radii
    // 136 to 144, inside the 150 available.
    cairo_arc(cr, 150, 150, 140, 0, kTurn);
    cairo_set_source_rgba(cr, 0.92, 0.87, 0.76, 0.80);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0.92, 0.87, 0.76, 0.55);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kTurn / 4;
        const double cx = 150 + std::cos(a) * 112, cy = 150 + std::sin(a) * 112;
        cairo_save(cr);
        // Translating first makes the triangle turn about its own centre. For i = 1 the centre is
        // (150, 262) and the tip points down, as y grows downwards. The save and restore keep the
        // turns from adding up.
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 12, 0);
        cairo_line_to(cr, -6, -12);
        cairo_line_to(cr, -6, 12);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return save(s, file);
}

// A green hill under a golden sun on a dark rounded tile.
bool drawIcon(const std::filesystem::path& file) {
    auto* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
    auto* cr = cairo_create(s);
    const double r = 6;
    cairo_new_sub_path(cr);
    // cairo_arc() joins each corner to the end of the one before by a straight line, so the
    // corners must run clockwise from the top right.
    cairo_arc(cr, 32 - r, r, r, -kTurn / 4, 0);
    cairo_arc(cr, 32 - r, 32 - r, r, 0, kTurn / 4);
    cairo_arc(cr, r, 32 - r, r, kTurn / 4, kTurn / 2);
    cairo_arc(cr, r, r, r, kTurn / 2, 3 * kTurn / 4);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0x28 / 255.0, 0x1b / 255.0, 0x12 / 255.0);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    cairo_arc(cr, 21, 11, 5, 0, kTurn);
    cairo_set_source_rgb(cr, 0xf2 / 255.0, 0xc1 / 255.0, 0x4e / 255.0);
    cairo_fill(cr);
    // A circle centred below the tile: only its cap shows, from y = 18 down to 32, and the clip
    // cuts it to the rounded corners.
    cairo_arc(cr, 12, 40, 22, 0, kTurn);
    cairo_set_source_rgb(cr, 0x44 / 255.0, 0x66 / 255.0, 0x2c / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    return save(s, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brl-draw-pad <folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The && stops at the first failure, leaving the later pictures unwritten. A folder that could
    // not be created is not reported from ec but shows up as a failed write.
    const bool ok = drawKnob(dir / "pad.png") && drawBase(dir / "fond-pad.png") && drawIcon(dir / "icon.png");
    return ok ? 0 : 1;
}
