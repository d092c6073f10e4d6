#pragma once
#include <functional>
#include <string>

#include <cairo.h>

#include "tools/content/FontFace.h"
#include "tools/content/Paint.h"

// Display lettering: glyph paths along an arc, painted with a drop shadow, a
// thick outline, a two-colour gradient and a gloss on the upper half.
namespace lettering {

// Appends `text` to the path, each glyph centred along a circle whose top point
// is (cx, baseline) and whose radius is `radius` (0 draws a straight line).
void arcPath(cairo_t* cr, const FontFace& font, const std::string& text, double size, double cx,
             double baseline, double radius, double spacing = 0);

struct Style {
    paint::Rgb top, bottom, outline;
    double outlineWidth;
    double shadowOffset;
};

// Paints the lettering that `shape` builds.
void paint(cairo_t* cr, const std::function<void(cairo_t*)>& shape, const Style& style);

}  // namespace lettering
