/*
 * Builds glyph outlines letter by letter along a curve or a straight line, then paints such a path
 * in layers from back to front. arcPath only adds to the path, so a lambda that calls it can serve
 * as the shape paint takes. paint runs that shape more than once, so it must yield the same path
 * on each call.
 */
#include "tools/content/Lettering.h"

#include <cmath>

namespace lettering {

void arcPath(cairo_t* cr, const FontFace& font, const std::string& text, double size, double cx,
             double baseline, double radius, double spacing) {
    font.use(cr, size);
    double total = 0;
    for (char c : text) {
        char s[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        total += e.x_advance + spacing;
    }
    // The last glyph has no gap after it: two glyphs 40 wide with spacing 12 total 92, so pos
    // starts at -46.
    total -= spacing;
    double pos = -total / 2;
    for (char c : text) {
        char s[2] = {c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        double mid = pos + e.x_advance / 2;
        cairo_save(cr);
        if (radius > 0) {
            // Arc length over radius gives the angle: mid 150 on radius 1500 is 0.1 rad, which
            // drops the glyph about 7.5 below the baseline.
            double a = mid / radius;
            cairo_translate(cr, cx + radius * std::sin(a), baseline + radius - radius * std::cos(a));
            cairo_rotate(cr, a);
        } else {
            cairo_translate(cr, cx + mid, baseline);
        }
        cairo_move_to(cr, -e.x_advance / 2, 0);
        cairo_text_path(cr, s);
        // Drops the glyph's transform but keeps its outline, since cairo's path is not part of the
        // saved state.
        cairo_restore(cr);
        pos += e.x_advance + spacing;
    }
}

void paint(cairo_t* cr, const std::function<void(cairo_t*)>& shape, const Style& style) {
    paint::shadow(cr, shape, style.shadowOffset * 0.6, style.shadowOffset, static_cast<int>(style.shadowOffset * 1.6),
                  paint::Rgb{0.05, 0.02, 0.04}, 0.6);
    shape(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    paint::set(cr, style.outline);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(g, 0.1, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.9, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Gloss: the upper part of the glyphs catches the light.
    cairo_save(cr);
    // Clipping uses up the path and confines the shine to the glyphs; the restore below lifts the
    // clip again.
    cairo_clip(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, y0, 0, y0 + (y1 - y0) * 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 0.95, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
}

}  // namespace lettering
