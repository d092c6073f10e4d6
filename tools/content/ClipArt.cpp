// The pictures of the clip content (body parts, monsters, pets, effects,
// clothing and weapon pieces), drawn from the shapes the description gives,
// under the content server's folder.
#include <cstddef>

#include "tools/content/Catalog.h"
#include "tools/content/Paint.h"
#include "tools/content/rig/GameContent.h"

namespace {

using Kind = rig::Shape::Kind;

void path(cairo_t* cr, const rig::Shape& s) {
    const auto& v = s.v;
    switch (s.kind) {
    case Kind::Ellipse: paint::ellipse(cr, v[0], v[1], v[2], v[3]); break;
    case Kind::Rect: paint::roundedRect(cr, v[0], v[1], v[2], v[3], v[4]); break;
    case Kind::Ring:
    case Kind::Glow: paint::ellipse(cr, v[0], v[1], v[2], v[2]); break;
    case Kind::Polygon:
    case Kind::Line:
        cairo_move_to(cr, v[0], v[1]);
        // A spare last number is ignored: seven values give three points.
        for (std::size_t i = 2; i + 1 < v.size(); i += 2) cairo_line_to(cr, v[i], v[i + 1]);
        if (s.kind == Kind::Polygon) cairo_close_path(cr);
        break;
    }
}

void stroke(cairo_t* cr, const rig::Shape& s) {
    paint::set(cr, paint::hex(s.colour));
    cairo_set_line_width(cr, s.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void glowFill(cairo_t* cr, const rig::Shape& s) {
    const paint::Rgb c = paint::hex(s.colour);
    // The gradient ends at the radius that path gave the circle, where its alpha reaches 0, so the
    // rim has no visible edge.
    cairo_pattern_t* p = cairo_pattern_create_radial(s.v[0], s.v[1], 0, s.v[0], s.v[1], s.v[2]);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Each shape is drawn in a group so its alpha covers fill and outline alike.
void draw(cairo_t* cr, const rig::Shape& s) {
    cairo_push_group(cr);
    path(cr, s);
    if (s.kind == Kind::Line || s.kind == Kind::Ring)
        stroke(cr, s);
    else if (s.kind == Kind::Glow)
        glowFill(cr, s);
    else if (s.width > 0)
        paint::blob(cr, paint::hex(s.colour), s.width);
    else {
        paint::set(cr, paint::hex(s.colour));
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, s.alpha);
}

}  // namespace

void addClipPictures(std::vector<Picture>& out) { addDrawnPictures(out, rig::drawings()); }

void addDrawnPictures(std::vector<Picture>& out, std::vector<rig::Drawing> drawings) {
    for (auto& d : drawings) {
        auto shapes = std::move(d.shapes);
        // The drawer holds its own copy of the shapes, since a Picture is drawn after this
        // function and its argument are gone.
        out.push_back({"content/" + d.path, d.width, d.height, PictureFormat::Png, [shapes](cairo_t* cr, const ArtKit&) {
                           // Later shapes cover earlier ones, so their order in the description
                           // matters.
                           for (const auto& s : shapes) draw(cr, s);
                       }});
    }
}
