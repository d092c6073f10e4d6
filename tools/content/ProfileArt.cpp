// Pictures of the profile and profession windows: the backgrounds behind the
// character view and the profession icons and previews.
#include <cmath>
#include <numbers>
#include <string>

#include "tools/content/Catalog.h"
#include "tools/content/Paint.h"

using paint::hex;
using paint::Rgb;

namespace {

constexpr double PI = std::numbers::pi;

// Colours stay packed as 0xRRGGBB so the table can be a compile-time constant; hex is not
// constexpr and runs when drawing.
struct Scenery {
    std::uint32_t skyTop, skyBottom, hill, ground;
};

// Sky, a far hill and near ground: the character stands on the ground line.
void backdrop(cairo_t* cr, const Scenery& s) {
    // The gradient's length and the shapes below are fixed to the 337 x 310 canvas that the caller
    // registers.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 310);
    const Rgb top = hex(s.skyTop), bottom = hex(s.skyBottom);
    cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(sky);
    cairo_move_to(cr, 0, 200);
    cairo_curve_to(cr, 90, 140, 220, 150, 337, 185);
    cairo_line_to(cr, 337, 310);
    cairo_line_to(cr, 0, 310);
    cairo_close_path(cr);
    paint::set(cr, hex(s.hill));
    cairo_fill(cr);
    // The ground's top is at y = 240, and it spans x = -62 to 398, so its ends fall outside the
    // canvas.
    paint::ellipse(cr, 168, 300, 230, 60);
    paint::blob(cr, hex(s.ground), 0);
}

constexpr Scenery SCENERIES[] = {
    {0x8CCBF0, 0xE8F4D8, 0x7FA860, 0x6A9A40},
    {0x4A7A5A, 0xA8C890, 0x2F5A38, 0x4A7A38},
    {0xF0B070, 0xF8E0B0, 0xC89060, 0xE0C890},
    {0x1A2448, 0x4A5080, 0x2A3050, 0x3A4A40},
};

// A round plate with a glyph of the trade: cooking pot, leaf, hammer, fish.
void glyph(cairo_t* cr, int id) {
    const Rgb cream = hex(0xFFF1D6);
    if (id == 1) {
        paint::roundedRect(cr, 14, 22, 20, 14, 5);
        cairo_rectangle(cr, 11, 20, 26, 4);
    } else if (id == 2) {
        paint::ellipse(cr, 24, 24, 7, 13);
    } else if (id == 3) {
        cairo_rectangle(cr, 22, 18, 4, 20);
        paint::roundedRect(cr, 13, 12, 22, 8, 2);
    } else {
        // Any id other than 1 to 3 lands here. The tail's point at x = 31 lies inside the body,
        // which ends at 33, so the final blob joins them into one shape.
        paint::ellipse(cr, 22, 24, 11, 6);
        cairo_move_to(cr, 31, 24);
        cairo_line_to(cr, 38, 18);
        cairo_line_to(cr, 38, 30);
        cairo_close_path(cr);
    }
    paint::blob(cr, cream, 1.5);
}

void professionIcon(cairo_t* cr, int id) {
    paint::ellipse(cr, 24, 24, 21, 21);
    paint::blob(cr, hex(0xE3B23C), hex(0x4A300C), 2.5);
    paint::ellipse(cr, 24, 24, 17, 17);
    // Each id lightens all three channels by 0x10: id 4 gives 0x9ACA7A. From id 8 the green byte
    // would overflow into red.
    paint::blob(cr, hex(0x5A8A3A + 0x101010 * id), 1.5);
    glyph(cr, id);
    paint::gloss(cr, 19, 14, 10, 4, 0.3);
}

}  // namespace

void addProfilePictures(std::vector<Picture>& out) {
    // The count must match the table's rows; row 0 becomes f1.png.
    for (int i = 0; i < 4; ++i) {
        // The lambda runs after this loop has ended, so it captures its own copy.
        const Scenery s = SCENERIES[i];
        out.push_back({"content/interface/profil/f" + std::to_string(i + 1) + ".png", 337, 310, PictureFormat::Png,
                       [s](cairo_t* cr, const ArtKit&) { backdrop(cr, s); }});
    }
    for (int id = 1; id <= 4; ++id) {
        const std::string n = std::to_string(id);
        out.push_back({"content/interface/metiers/icone-metier-" + n + ".png", 48, 48, PictureFormat::Png,
                       [id](cairo_t* cr, const ArtKit&) { professionIcon(cr, id); }});
        out.push_back({"content/interface/metiers/preview-metier-" + n + ".png", 192, 192, PictureFormat::Png,
                       [id](cairo_t* cr, const ArtKit&) {
                           // Enlarges the 48-unit icon to fill 192 pixels, so both sizes share one
                           // drawing.
                           cairo_scale(cr, 4, 4);
                           professionIcon(cr, id);
                       }});
    }
}
