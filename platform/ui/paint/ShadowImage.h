#pragma once

#include "platform/gfx/image/Image.h"
#include "platform/ui/ComputedStyle.h"
#include "platform/ui/paint/BoxGeometry.h"

namespace platform::ui::paint {

// Box shadows drawn on the CPU into pictures, blurred with a Gaussian whose
// standard deviation is half the blur radius (as CSS defines it), so that soft
// edges, spread and rounded corners all look as a browser draws them.
// Made only when a shadow or its box changes.
class ShadowImage {
public:
    // An outer shadow of a border box (in the node's coordinates), cut out
    // under the box itself. `origin` receives where the picture's top left goes.
    static gfx::Image outer(const Box& border, const Radii& radii, const Shadow& shadow, gfx::Point& origin);
    // An inset shadow covering the padding box (its top left is the picture's).
    static gfx::Image inset(const Box& padding, const Radii& radii, const Shadow& shadow);

private:
    static void blur(std::vector<float>& mask, int width, int height, float radius);
    static gfx::Image colour(const std::vector<float>& alpha, int width, int height, Color c);
};

}  // namespace platform::ui::paint
