#pragma once
#include <functional>
#include <map>

#include <cairo.h>

#include "tools/content/Paint.h"

// The wardrobe's items drawn in colour on a 48 x 48 grid: their icons, and
// the shapes the empty hand slots and the weapon-type plates reuse.
namespace items {

using Draw = void (*)(cairo_t*);
using Art = std::function<void(cairo_t*)>;

// One picture per wardrobe code (clothing and weapons).
const std::map<int, Draw>& byCode();

void sword(cairo_t* cr);
void crossedSwords(cairo_t* cr);
void dagger(cairo_t* cr);
void shield(cairo_t* cr);
void bow(cairo_t* cr);
void bandage(cairo_t* cr);  // not worn: the healing weapon type's picture

// A shirt's outline at `scale` of the 48 grid: short sleeves, the body down to `hem`.
void shirt(cairo_t* cr, double scale, double hem);

// Strokes and drops the current path, round-capped.
void thinLine(cairo_t* cr, paint::Rgb c, double width, double alpha = 1);
// Rubs out the current path, filled (width 0) or stroked, wholly or partly.
void cut(cairo_t* cr, double width, double alpha = 1);
// `art` drawn alone onto a new transparent surface; the caller destroys it.
cairo_surface_t* render(int w, int h, const Art& art);
// Draws `art` over a soft drop shadow of its own outline.
void withShadow(cairo_t* cr, int size, const Art& art, double dy = 2, int radius = 3);

}  // namespace items
