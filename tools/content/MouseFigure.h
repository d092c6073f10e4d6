#pragma once
#include <cairo.h>

#include "tools/content/Paint.h"

// The intro's characters are chubby mice built from the same parts, so they
// read as one cast. Units: the feet's centre is (0, 0), the ear tips reach
// about y = -96; callers scale and place the figure.
namespace mouse {

struct Point {
    double x, y;
};

struct Look {
    paint::Rgb fur;
    paint::Rgb outfit;      // tunic, apron, jacket
    paint::Rgb outfitTrim;  // belt, collar
};

inline constexpr double LINE = 1.3;  // outline width in units

void tail(cairo_t* cr, const Look& look, double side);
void legsAndBody(cairo_t* cr, const Look& look);
void head(cairo_t* cr, const Look& look, bool glasses = false);
// An arm from a shoulder to a hand, drawn as a soft round limb, the paw on top.
void arm(cairo_t* cr, const Look& look, Point shoulder, Point hand);
void paw(cairo_t* cr, const Look& look, Point at);

inline constexpr Point LEFT_SHOULDER{-15, -40}, RIGHT_SHOULDER{15, -40};

}  // namespace mouse
