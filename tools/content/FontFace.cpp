/*
 * Opens one font file through FreeType, wraps it for Cairo, and sets its size and unhinted grey
 * rendering on a drawing context before text is measured or outlined.
 */
#include "tools/content/FontFace.h"

#include <stdexcept>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

FontFace::FontFace(const std::string& path) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType did not start");
    // The destructor does not run when a constructor throws, so the library opened above is
    // released by hand here.
    if (FT_New_Face(library_, path.c_str(), 0, &face_) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("not a readable font: " + path);
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
}

FontFace::~FontFace() {
    // Released in reverse order of creation, since the Cairo face relies on face_ and face_ on
    // library_.
    cairo_font_face_destroy(cairoFace_);
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

void FontFace::use(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, cairoFace_);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

void FontFace::centredPath(cairo_t* cr, const std::string& text, double size, double x, double y) const {
    use(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Half the advance is taken off: text 60 wide at x 100 starts at 70.
    cairo_move_to(cr, x - e.x_advance / 2, y);
    cairo_text_path(cr, text.c_str());
}
