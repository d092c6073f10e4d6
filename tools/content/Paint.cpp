/*
 * Supplies colour arithmetic, path builders, painters that use up the current path, and direct
 * pixel work on image surfaces. A picture usually builds a path with roundedRect or ellipse and
 * hands it to blob, while shadow takes a function instead because it needs the shape twice. The
 * painters leave source, line and fill settings changed on the context, except shadow, which
 * restores them. blur and pixels go around cairo's drawing and so have to flush and mark the
 * surface themselves.
 */
#include "tools/content/Paint.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace paint {

// Each byte becomes a 0..1 channel: 0x5FA834 gives 95/255, 168/255 and 52/255. Bits above the
// lowest 24 are ignored.
Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighter(Rgb c, double amount) { return mix(c, {1, 1, 1}, amount); }
// The dark end is a warm near-black, so amount 1 gives that shade rather than pure black.
Rgb darker(Rgb c, double amount) { return mix(c, {0.08, 0.04, 0.06}, amount); }

void set(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A corner can take up at most half of the shorter side; a bar 5 high is held to 2.5, which
    // gives it round ends.
    r = std::min({r, w / 2, h / 2});
    constexpr double Q = std::numbers::pi / 2;
    // Without a new sub-path, cairo_arc would draw a line from the current point to the first
    // corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Q, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Q);
    cairo_arc(cr, x + r, y + h - r, r, Q, 2 * Q);
    cairo_arc(cr, x + r, y + r, r, 2 * Q, 3 * Q);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // Undoing the scale before anyone strokes keeps the line width even around the ellipse. rx and
    // ry must not be 0, as cairo rejects a scale that cannot be inverted.
    cairo_restore(cr);
}

void blob(cairo_t* cr, Rgb base, double outline) { blob(cr, base, darker(base, 0.62), outline); }

void blob(cairo_t* cr, Rgb base, Rgb outlineColour, double outline) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The outline is stroked first at twice its width and the fill covers its
    // inner half, so overlapping sub-paths merge into one silhouette.
    if (outline > 0) {
        set(cr, outlineColour);
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
    }
    // The end point lies a quarter of the width to the right of the start, so the shading tilts as
    // if lit from the top left.
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.25, y1);
    Rgb top = lighter(base, 0.28), bottom = darker(base, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    // This setting outlives the call, so a caller that wants even-odd has to set it again after a
    // blob.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // The fade is measured along the longer radius, so a flat ellipse keeps a crisp long edge: at
    // 200 by 8, the alpha there is still 96% of the centre's. The path must be empty beforehand,
    // or the fill takes in what was there.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(rx, ry));
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void shadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double dx, double dy, int radius, Rgb c,
            double alpha) {
    // Only the shape's box (plus the blur's reach) is blurred, not the whole canvas.
    cairo_save(cr);
    // Clears the path so that only the shape is measured; a path the caller had pending is lost.
    cairo_new_path(cr);
    shape(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    double xs[] = {x0, x1, x0, x1}, ys[] = {y0, y0, y1, y1};
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (int i = 0; i < 4; ++i) {
        // Under a rotation the box's corners change places, so all four are mapped and their
        // extremes taken.
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        left = std::min(left, xs[i]), right = std::max(right, xs[i]);
        top = std::min(top, ys[i]), bottom = std::max(bottom, ys[i]);
    }
    // Three passes of radius / 2 reach 1.5 times the radius: 24 px for 16, within a margin of 34.
    // The clear border also keeps boxPass from smearing colour along the edges.
    const int margin = 2 * radius + 2;
    const int ox = static_cast<int>(std::floor(left)) - margin, oy = static_cast<int>(std::floor(top)) - margin;
    const int w = static_cast<int>(std::ceil(right)) + margin - ox, h = static_cast<int>(std::ceil(bottom)) + margin - oy;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    cairo_t* lc = cairo_create(layer);
    cairo_translate(lc, -ox, -oy);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Applied after the translation, so the layer shows the same device pixels as the canvas, only
    // moved by (ox, oy).
    cairo_transform(lc, &m);
    shape(lc);
    cairo_set_source_rgba(lc, c.r, c.g, c.b, 1);
    cairo_fill(lc);
    cairo_destroy(lc);
    blur(layer, radius);
    // The layer is already in device pixels, so dx, dy and the blur radius are pixels too and
    // ignore the caller's scale.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, ox + dx, oy + dy);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

namespace {

// One horizontal box-blur pass over 4 premultiplied channels, then transposed.
void boxPass(std::vector<std::uint32_t>& src, std::vector<std::uint32_t>& dst, int w, int h, int r) {
    const int span = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = &src[static_cast<std::size_t>(y) * w];
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int x, int sign) {
            // Positions beyond the row repeat its edge pixel, so each window sums exactly span
            // values and a channel cannot exceed 255.
            std::uint32_t p = row[std::clamp(x, 0, w - 1)];
            for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (8 * c)) & 0xFF);
        };
        for (int x = -r; x <= r; ++x) add(x, 1);
        for (int x = 0; x < w; ++x) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>(sum[c] / span) << (8 * c);
            // Writing x as the row turns the image, so the second call, with w and h swapped,
            // blurs the columns and turns it back.
            dst[static_cast<std::size_t>(x) * h + y] = out;
            // Slides the window by one: for r = 1, going from x = 0 to 1 adds pixel 2 and removes
            // pixel -1. The cost per pixel does not depend on r.
            add(x + r + 1, 1);
            add(x - r, -1);
        }
    }
}

}  // namespace

void blur(cairo_surface_t* surface, int radius) {
    if (radius <= 0) return;
    // cairo needs a flush before its pixels are touched directly and a dirty mark afterwards, or
    // it may work from stale data.
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> a(static_cast<std::size_t>(w) * h), b(a.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), w,
                    &a[static_cast<std::size_t>(y) * w]);
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, w, h, r);
        boxPass(b, a, h, w, r);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(&a[static_cast<std::size_t>(y) * w], w,
                    reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride));
    cairo_surface_mark_dirty(surface);
}

// Needs an image surface as the target. x and y are surface pixels, so the transform and clip of
// cr play no part.
void pixels(cairo_t* cr, const std::function<Rgba(int, int)>& at) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            Rgba c = at(x, y);
            double a = std::clamp(c.a, 0.0, 1.0);
            // ARGB32 stores colour multiplied by alpha: full red at alpha 0.5 becomes 0x80800000.
            row[x] = byte(a) << 24 | byte(c.r * a) << 16 | byte(c.g * a) << 8 | byte(c.b * a);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace paint
