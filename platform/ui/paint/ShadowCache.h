#pragma once

#include <array>
#include <map>
#include <memory>

#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/TextureSource.h"
#include "platform/ui/ComputedStyle.h"
#include "platform/ui/paint/BoxGeometry.h"

namespace platform::ui::paint {

// Shadow pictures shared between boxes that cast the same shadow (the icons
// of a list): one picture and one texture instead of one per box, so a long
// list draws in few batches. Entries live while some layer shows them. One per
// overlay painter.
class ShadowCache {
public:
    struct Picture {
        std::shared_ptr<gfx::TextureSource> source;  // null when the shadow shows nothing
        gfx::Point origin;                           // where its top left goes in the box
    };
    Picture get(const Box& border, const Radii& radii, const std::array<float, 4>& borders, const Shadow& shadow);

private:
    using Key = std::array<float, 22>;
    struct Entry {
        std::weak_ptr<gfx::TextureSource> source;
        gfx::Point origin;
    };
    std::map<Key, Entry> entries_;
};

}  // namespace platform::ui::paint
