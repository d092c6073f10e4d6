#pragma once

#include <memory>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Texture.h"
#include "platform/ui/ComputedStyle.h"
#include "platform/ui/paint/BoxGeometry.h"

namespace platform::ui::paint {

// Pictures that fill parts of a box: the background image (size, position,
// repeat, painted within the border box) and the nine-slice border image
// (slice, width, repeat, stretch or round). Both return a new subtree in the
// node's coordinates, or nullptr when nothing shows.
class ImageFill {
public:
    static std::shared_ptr<gfx::Container> background(const ComputedStyle& style, const gfx::Texture& texture,
                                                      const Box& border, const Box& padding);
    static std::shared_ptr<gfx::Container> borderImage(const ComputedStyle& style, const gfx::Texture& texture,
                                                       const Box& border);

private:
    // One region of a texture laid over a destination rectangle.
    static std::shared_ptr<gfx::Container> piece(const gfx::Texture& texture, gfx::Rectangle from, gfx::Rectangle to,
                                                 ImageRepeat repeatX, ImageRepeat repeatY);
};

}  // namespace platform::ui::paint
