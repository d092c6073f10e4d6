#pragma once
#include <cstdint>
#include <functional>

#include <cairo.h>

// Drawing habits shared by every generated picture: one light from the top
// left, fills that darken downwards, outlines in a darker shade of the fill
// rather than black, and blurred drop shadows.
namespace paint {

struct Rgb {
    double r, g, b;
};

Rgb hex(std::uint32_t rrggbb);
Rgb mix(Rgb a, Rgb b, double t);
Rgb lighter(Rgb c, double amount);  // towards white by amount (0..1)
Rgb darker(Rgb c, double amount);   // towards black by amount (0..1)

void set(cairo_t* cr, Rgb c, double alpha = 1.0);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with a vertical gradient from a light to a dark shade
// of `base` across its extents, ringed outside by an outline `outline` wide in
// a dark shade of `base`; all sub-paths merge into one silhouette. The path is
// consumed.
void blob(cairo_t* cr, Rgb base, double outline = 6.0);
// As blob, with an explicit outline colour.
void blob(cairo_t* cr, Rgb base, Rgb outlineColour, double outline);
// A soft white gloss ellipse, for highlights.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Draws whatever `shape` puts in the path as a blurred shadow of colour `c`,
// offset by (dx, dy), on the canvas of `cr`. `shape` must only build a path.
void shadow(cairo_t* cr, const std::function<void(cairo_t*)>& shape, double dx, double dy, int blur,
            Rgb c = Rgb{0, 0, 0}, double alpha = 0.5);

// Box-blurs (three passes, so nearly Gaussian) an ARGB32 surface in place.
void blur(cairo_surface_t* surface, int radius);

struct Rgba {
    double r, g, b, a;  // straight colour, each 0..1
};

// Sets every pixel of the canvas of `cr` from `at(x, y)`, bypassing paths:
// for noise textures and maps whose values matter pixel by pixel.
void pixels(cairo_t* cr, const std::function<Rgba(int, int)>& at);

}  // namespace paint
