#pragma once

#include <array>
#include <vector>

#include "platform/gfx/scene/Geometry.h"
#include "platform/ui/ComputedStyle.h"

namespace platform::ui::paint {

// Corner radii of a box, horizontal and vertical per corner, in the CSS
// corner order: top-left, top-right, bottom-right, bottom-left.
struct Radii {
    std::array<float, 4> x{}, y{};
    bool any() const;
};

// A rectangle in a node's own border-box coordinates.
struct Box {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
};

// The used radii of a border box of that size: percentages of the width
// (horizontal) and height (vertical), scaled down together when adjacent
// corners would overlap, as CSS does.
Radii usedRadii(const ComputedStyle& style, float width, float height);
// The radii of the same shape moved inwards by the side widths (top, right,
// bottom, left), e.g. the padding edge inside the borders; negative moves outwards.
Radii shrinkRadii(const Radii& r, const std::array<float, 4>& sides);
Box shrinkBox(const Box& b, const std::array<float, 4>& sides);

// Points around a rounded box, clockwise from the top-left corner's left end:
// kCornerPoints per corner (repeated when a corner is square).
inline constexpr int kCornerPoints = 9;
void roundedOutline(const Box& b, const Radii& r, std::vector<gfx::Point>& out);

// How much of the pixel centred at (px, py) the rounded box covers, 0..1,
// with a one-pixel soft edge.
float coverage(float px, float py, const Box& b, const Radii& r);

}  // namespace platform::ui::paint
