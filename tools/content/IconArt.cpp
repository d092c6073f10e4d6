// Small interface pictures: round badges (menu, sound toggles, links), the
// sound sliders' parts, the login panels and the language flags.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/content/Catalog.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

namespace {

constexpr double PI = std::numbers::pi;
const Rgb CREAM = hex(0xFFF1D6), INK = hex(0x1A2A10);

// A round 64 x 64 badge: gold rim, green face; `glyph` draws on it in cream.
void badge(cairo_t* cr, Rgb face, const std::function<void(cairo_t*)>& glyph) {
    // The layers go down from back to front: shadow, rim of radius 28, face of radius 22.5, glyph,
    // highlight. The difference of the radii leaves 5.5 pixels of rim visible.
    paint::shadow(cr, [](cairo_t* c) { paint::ellipse(c, 32, 32, 28, 28); }, 1, 3, 5, Rgb{0, 0, 0}, 0.5);
    paint::ellipse(cr, 32, 32, 28, 28);
    paint::blob(cr, hex(0xE3B23C), hex(0x4A300C), 2.5);
    paint::ellipse(cr, 32, 32, 22.5, 22.5);
    paint::blob(cr, face, paint::darker(face, 0.6), 1.5);
    // The glyph comes after the face and before the gloss, so the highlight lies over it. It gets
    // the same context with no save around it, so line settings it changes stay in force.
    glyph(cr);
    paint::gloss(cr, 25, 18, 13, 6, 0.35);
}

// Strokes the path the caller has already built, twice. The first pass is translucent ink, 3 wider
// than the glyph, which leaves a 1.5 border on each side: a width of 2.6 gets ink 5.6 wide. The
// preserving stroke keeps the path for the second pass in colour c, which then clears it.
void strokeGlyph(cairo_t* cr, double width, Rgb c = CREAM) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint::set(cr, INK, 0.55);
    cairo_set_line_width(cr, width + 3);
    cairo_stroke_preserve(cr);
    paint::set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void speaker(cairo_t* cr) {
    // The outline mirrors about y 32, the badge's middle: the box spans 27 to 37 and the cone
    // opens to 20 and 44. It ends at x 32, leaving the right side free for the waves or the cross.
    cairo_move_to(cr, 18, 27);
    cairo_line_to(cr, 24, 27);
    cairo_line_to(cr, 32, 20);
    cairo_line_to(cr, 32, 44);
    cairo_line_to(cr, 24, 37);
    cairo_line_to(cr, 18, 37);
    cairo_close_path(cr);
    paint::blob(cr, CREAM, INK, 1.5);
}

void soundOn(cairo_t* cr, const ArtKit&) {
    badge(cr, hex(0x44662C), [](cairo_t* c) {
        speaker(c);
        for (double r : {6.0, 11.0}) {
            // cairo_arc draws a line from the current point to its start, so without a new
            // sub-path the end of the first wave would be joined to the second.
            cairo_new_sub_path(c);
            // The waves open to the right, about 46 degrees above and below the horizontal; the
            // larger one reaches x 34 + 11 = 45.
            cairo_arc(c, 34, 32, r, -0.8, 0.8);
        }
        strokeGlyph(c, 2.6);
    });
}

void soundOff(cairo_t* cr, const ArtKit&) {
    badge(cr, hex(0x5C5048), [](cairo_t* c) {
        speaker(c);
        // Two separate diagonals cross at (42, 32). They are stroked in one call, so the ink of
        // both lies under the red of both.
        cairo_move_to(c, 37, 26);
        cairo_line_to(c, 47, 38);
        cairo_move_to(c, 47, 26);
        cairo_line_to(c, 37, 38);
        strokeGlyph(c, 3, hex(0xFF6B57));
    });
}

void menuBadge(cairo_t* cr, const ArtKit&) {
    badge(cr, hex(0x44662C), [](cairo_t* c) {
        // Bars 20 long, centred on (32, 32) with 8 between them.
        for (double y : {24.0, 32.0, 40.0}) {
            cairo_move_to(c, 22, y);
            cairo_line_to(c, 42, y);
        }
        strokeGlyph(c, 3.4);
    });
}

void musicBadge(cairo_t* cr, const ArtKit&) {
    badge(cr, hex(0x44662C), [](cairo_t* c) {
        // One open line gives both stems and the slanted beam: up at x 27, across to x 41, then
        // down.
        cairo_move_to(c, 27, 40);
        cairo_line_to(c, 27, 20);
        cairo_line_to(c, 41, 17);
        cairo_line_to(c, 41, 37);
        strokeGlyph(c, 2.6);
        // The note heads come after the stems so that they cover the stems' lower ends. Each is
        // centred 3 left of its stem, at 24 for 27 and 38 for 41.
        paint::ellipse(c, 24, 41, 5, 4);
        paint::ellipse(c, 38, 38, 5, 4);
        paint::blob(c, CREAM, INK, 1.2);
    });
}

void effectsBadge(cairo_t* cr, const ArtKit&) {
    badge(cr, hex(0x44662C), [](cairo_t* c) {
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, starting straight up, alternate between radius 14 and 6
            // and so make a five-pointed star. Point 0 is (32, 19) and point 1 about (35.5, 28.1).
            // The centre is at y 33 because the lower tips reach only about 44.3, which puts the
            // star's middle near 32.
            double a = -PI / 2 + i * PI / 5, r = i % 2 ? 6 : 14;
            if (i == 0) cairo_move_to(c, 32 + r * std::cos(a), 33 + r * std::sin(a));
            else cairo_line_to(c, 32 + r * std::cos(a), 33 + r * std::sin(a));
        }
        cairo_close_path(c);
        paint::blob(c, hex(0xFFE066), INK, 1.5);
    });
}

// Gives the link badges one shared blue face, so a change of colour here reaches all of them.
void linkBadge(cairo_t* cr, const std::function<void(cairo_t*)>& glyph) { badge(cr, hex(0x3C6FB0), glyph); }

void siteLink(cairo_t* cr, const ArtKit&) {
    linkBadge(cr, [](cairo_t* c) {
        paint::ellipse(c, 32, 32, 13, 13);
        // An ellipse as tall as the circle but narrower serves as the globe's meridian; the line
        // below it runs from 32 - 13 to 32 + 13 as the equator.
        paint::ellipse(c, 32, 32, 5.5, 13);
        cairo_move_to(c, 19, 32);
        cairo_line_to(c, 45, 32);
        strokeGlyph(c, 2.2);
    });
}

void forumLink(cairo_t* cr, const ArtKit&) {
    linkBadge(cr, [](cairo_t* c) {
        paint::roundedRect(c, 17, 20, 22, 15, 5);
        paint::blob(c, CREAM, INK, 1.2);
        // Painted after the first bubble, so it covers that one's lower right corner, from x 27
        // and y 29.
        paint::roundedRect(c, 27, 29, 21, 14, 5);
        // The tail starts at y 42, one pixel inside the bubble, whose bottom edge is at 43, so the
        // two shapes join without a gap. Its top side is left open, as a Cairo fill closes it by
        // itself.
        cairo_move_to(c, 42, 42);
        cairo_line_to(c, 45, 48);
        cairo_line_to(c, 36, 42);
        paint::blob(c, hex(0xFFE066), INK, 1.2);
    });
}

void wikiLink(cairo_t* cr, const ArtKit&) {
    linkBadge(cr, [](cairo_t* c) {
        // The right page mirrors the left about the spine at x 32: the outer edges are at 17 and
        // 47, and the control points at 26 and 38 pair up. A change to one side needs the matching
        // change on the other.
        cairo_move_to(c, 32, 24);
        cairo_curve_to(c, 26, 20, 20, 20, 17, 22);
        cairo_line_to(c, 17, 43);
        cairo_curve_to(c, 20, 41, 26, 41, 32, 45);
        cairo_curve_to(c, 38, 41, 44, 41, 47, 43);
        cairo_line_to(c, 47, 22);
        cairo_curve_to(c, 44, 20, 38, 20, 32, 24);
        cairo_close_path(c);
        paint::blob(c, CREAM, INK, 1.2);
        // The spine is a separate stroke after the pages are painted, otherwise they would cover
        // it.
        cairo_move_to(c, 32, 24);
        cairo_line_to(c, 32, 44);
        paint::set(c, INK, 0.6);
        cairo_set_line_width(c, 1.2);
        cairo_stroke(c);
    });
}

// Slider trough (161 x 37) with a 149 x 27 well at (6, 5) where the gauge is drawn.
void gaugeTrough(cairo_t* cr, const ArtKit&) {
    paint::roundedRect(cr, 2, 2, 157, 33, 12);
    paint::blob(cr, hex(0x6E4A2C), hex(0x2A170B), 2);
    // A plain fill without an outline keeps the well at its exact size.
    paint::roundedRect(cr, 6, 5, 149, 27, 9);
    paint::set(cr, hex(0x1E140F));
    cairo_fill(cr);
    // A translucent black strip over the top 8 pixels makes the well look sunken.
    paint::roundedRect(cr, 6, 5, 149, 8, 4);
    paint::set(cr, hex(0x000000), 0.35);
    cairo_fill(cr);
}

void sliderHandle(cairo_t* cr, const ArtKit&) {
    // The body covers x 1.5 to 10.5 and y 1.5 to 38.5 of a 12 x 40 picture, which leaves room
    // around it for the outline.
    paint::roundedRect(cr, 1.5, 1.5, 9, 37, 4);
    paint::blob(cr, hex(0xE3B23C), hex(0x4A300C), 1.2);
    // The grip lines are centred on (6, 20), the middle of the handle.
    for (double y : {16.0, 20.0, 24.0}) {
        cairo_move_to(cr, 4, y);
        cairo_line_to(cr, 8, y);
    }
    paint::set(cr, hex(0x7A5212));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The store login plate (463 x 164); the page writes its caption over it.
void storePlate(cairo_t* cr, const ArtKit&) {
    // The shadow's shape has to repeat the plate's rectangle below; if one is moved or resized, so
    // must the other and the clip further down.
    paint::shadow(cr, [](cairo_t* c) { paint::roundedRect(c, 10, 8, 443, 144, 28); }, 0, 5, 10, Rgb{0, 0, 0}, 0.5);
    paint::roundedRect(cr, 10, 8, 443, 144, 28);
    paint::blob(cr, hex(0x2D4C6E), hex(0x0E1A28), 3);
    // Inset by 12 on each side: 443 - 24 = 419 and 144 - 24 = 120.
    paint::roundedRect(cr, 22, 20, 419, 120, 20);
    paint::set(cr, hex(0x9FD8FF), 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Two faint diagonal sheens across the plate.
    cairo_save(cr);
    paint::roundedRect(cr, 10, 8, 443, 144, 28);
    // The sheens slant past the plate: the first has its lower left corner at x 60 - 60 = 0, while
    // the plate starts at 10. The clip cuts that off, and the restore lifts it again.
    cairo_clip(cr);
    for (double x : {60.0, 300.0}) {
        cairo_move_to(cr, x, 8);
        cairo_line_to(cr, x + 60, 8);
        cairo_line_to(cr, x, 152);
        cairo_line_to(cr, x - 60, 152);
        cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
    paint::gloss(cr, 231, 26, 190, 14, 0.2);
}

// The small panel that leads back to the name-and-password login (128 x 98).
void accountPlate(cairo_t* cr, const ArtKit&) {
    paint::shadow(cr, [](cairo_t* c) { paint::roundedRect(c, 6, 6, 116, 84, 14); }, 0, 3, 6, Rgb{0, 0, 0}, 0.5);
    paint::roundedRect(cr, 6, 6, 116, 84, 14);
    paint::blob(cr, hex(0x5A3A22), hex(0x2A170B), 2.5);
    paint::roundedRect(cr, 12, 12, 104, 72, 10);
    paint::set(cr, hex(0xE3B23C), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A key: the account's own login.
    paint::ellipse(cr, 46, 34, 10, 10);
    // The shaft starts at x 54, inside the bow that reaches 56, and the teeth start at the shaft's
    // lower edge, y 37. All the parts form one path and are painted together.
    cairo_rectangle(cr, 54, 31, 30, 6);
    cairo_rectangle(cr, 74, 37, 5, 7);
    cairo_rectangle(cr, 66, 37, 4, 5);
    paint::blob(cr, hex(0xE3B23C), hex(0x4A300C), 1.5);
    // The hole in the bow is not cut out but painted in the panel's own fill colour, so the two
    // colours must change together.
    paint::ellipse(cr, 46, 34, 4, 4);
    paint::set(cr, hex(0x5A3A22));
    cairo_fill(cr);
}

using FlagBody = std::function<void(cairo_t*, double w, double h)>;

// Flags are 80 x 60 with a rounded, slightly shaded cloth.
void flag(cairo_t* cr, const FlagBody& body) {
    // The cloth leaves 4 pixels free at the right and 6 below in the 80 x 60 picture, which gives
    // the shadow its room.
    const double x = 4, y = 4, w = 72, h = 50;
    paint::shadow(cr, [&](cairo_t* c) { paint::roundedRect(c, x, y, w, h, 7); }, 1, 2, 4, Rgb{0, 0, 0}, 0.5);
    cairo_save(cr);
    paint::roundedRect(cr, x, y, w, h, 7);
    // With the clip and the shifted origin, a body can draw plain rectangles from (0, 0) to (w, h)
    // and even overrun them; the rounded corners are cut for it.
    cairo_clip(cr);
    cairo_translate(cr, x, y);
    body(cr, w, h);
    // The shading runs from the top left to the bottom right corner: white fading out by the
    // middle, then black growing to a quarter. It is still in the cloth's coordinates and within
    // the clip, so the paint call covers just the cloth.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.25);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    // Drawn after the restore because the clip would cut away the outer half of the line. The
    // restore also undoes the shift, hence x and y again, and any line cap a body has set.
    paint::roundedRect(cr, x, y, w, h, 7);
    paint::set(cr, hex(0x1A1A22), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Fills the current path and clears it, so the next shape starts afresh.
void fill(cairo_t* cr, std::uint32_t colour) {
    paint::set(cr, hex(colour));
    cairo_fill(cr);
}

void french(cairo_t* cr, double w, double h) {
    const std::uint32_t bands[] = {0x1F4FA8, 0xFFFFFF, 0xE2333A};
    for (int i = 0; i < 3; ++i) {
        // Each band is half a pixel too wide so that no seam shows where two meet. With w 72 they
        // start at 0, 24 and 48; the next band covers the excess, and the flag's clip takes the
        // last one.
        cairo_rectangle(cr, i * w / 3, 0, w / 3 + 0.5, h);
        fill(cr, bands[i]);
    }
}

void british(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fill(cr, 0x1F3F8A);
    // Square caps carry the diagonals past their end points, so the corners are filled out; the
    // clip removes what sticks out.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // White goes first and red over it, leaving (11 - 4) / 2 = 3.5 of white on each side.
    for (auto [width, colour] : {std::pair{11.0, 0xFFFFFFu}, {4.0, 0xD52B3Au}}) {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, w, h);
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, 0, h);
        paint::set(cr, hex(colour));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    // The upright cross comes after the diagonals to cover their crossing. Its white border is 3.5
    // as well, from widths 16 and 9.
    for (auto [width, colour] : {std::pair{16.0, 0xFFFFFFu}, {9.0, 0xD52B3Au}}) {
        cairo_move_to(cr, w / 2, 0);
        cairo_line_to(cr, w / 2, h);
        cairo_move_to(cr, 0, h / 2);
        cairo_line_to(cr, w, h / 2);
        paint::set(cr, hex(colour));
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
}

void american(cairo_t* cr, double w, double h) {
    for (int i = 0; i < 13; ++i) {
        // Even stripes are red, so the first and the thirteenth both are. The extra half pixel
        // hides the seams, as each stripe is partly covered by the next.
        cairo_rectangle(cr, 0, i * h / 13, w, h / 13 + 0.5);
        fill(cr, i % 2 ? 0xFFFFFF : 0xC8283C);
    }
    // As high as seven stripes, so its lower edge falls on a stripe boundary: 50 * 7 / 13 is about
    // 26.9.
    cairo_rectangle(cr, 0, 0, w * 0.42, h * 7 / 13);
    fill(cr, 0x2B3A7A);
    // Twenty dots in four rows of five stand in for the stars, gathered in one path and filled
    // once.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) paint::ellipse(cr, 3.5 + c * 6.4, 3.5 + r * 6.6, 1.4, 1.4);
    fill(cr, 0xFFFFFF);
}

// The lambda holds its own copy of body, because the parameter is gone by the time the picture is
// drawn.
void addFlag(std::vector<Picture>& out, const std::string& code, FlagBody body) {
    out.push_back({"content/interface/drapeaux/" + code + ".png", 80, 60, PictureFormat::Png,
                   [body](cairo_t* cr, const ArtKit&) { flag(cr, body); }});
}

}  // namespace

// Each entry's size must agree with the fixed coordinates in its drawing function, since nothing
// here scales a drawing to its picture.
void addIconPictures(std::vector<Picture>& out) {
    using F = PictureFormat;
    out.push_back({"content/interface/jeu/pastille_menu.png", 64, 64, F::Png, menuBadge});
    out.push_back({"content/interface/sons/general.png", 64, 64, F::Png, soundOn});
    out.push_back({"content/interface/sons/general_coupe.png", 64, 64, F::Png, soundOff});
    out.push_back({"content/interface/sons/music.png", 64, 64, F::Png, musicBadge});
    out.push_back({"content/interface/sons/soundeffects.png", 64, 64, F::Png, effectsBadge});
    out.push_back({"content/interface/sons/fondjauge.png", 161, 37, F::Png, gaugeTrough});
    out.push_back({"content/interface/sons/curseur.png", 12, 40, F::Png, sliderHandle});
    out.push_back({"content/interface/steam.png", 463, 164, F::Png, storePlate});
    out.push_back({"content/interface/fond-compte-nyxforge.png", 128, 98, F::Png, accountPlate});
    out.push_back({"content/interface/bouton-site.png", 64, 64, F::Png, siteLink});
    out.push_back({"content/interface/bouton-forum.png", 64, 64, F::Png, forumLink});
    out.push_back({"content/interface/bouton-wiki.png", 64, 64, F::Png, wikiLink});
    // The title bar asks for the country in upper case, the language list as
    // the server sent it (lower case); the welcome's country is the locale's region.
    for (const char* code : {"GB", "gb"}) addFlag(out, code, british);
    for (const char* code : {"FR", "fr"}) addFlag(out, code, french);
    for (const char* code : {"US", "us"}) addFlag(out, code, american);
}
