#pragma once

#include <array>

#include "platform/ui/ComputedStyle.h"
#include "platform/ui/LayoutTypes.h"

namespace platform::ui {

// A node's box-model values resolved for layout, all in pixels. Sizes are
// border-box sizes; NaN means auto (or a percentage of an indefinite basis).
struct BoxModel {
    std::array<float, 4> margin{};  // auto margins are 0 here
    std::array<bool, 4> marginAuto{};
    std::array<float, 4> padding{}, border{};
    Size size, minSize, maxSize;  // minSize: 0 for auto, maxSize: +inf for none
    bool minWidthAuto = false, minHeightAuto = false;

    // `cb` is the containing block's content size; margins and paddings
    // resolve against its width, as CSS says, heights against its height.
    static BoxModel resolve(const ComputedStyle& s, Size cb);

    float paddingBorder(bool horizontal) const {
        return horizontal ? padding[kLeft] + padding[kRight] + border[kLeft] + border[kRight]
                          : padding[kTop] + padding[kBottom] + border[kTop] + border[kBottom];
    }
    float marginSum(bool horizontal) const {
        return horizontal ? margin[kLeft] + margin[kRight] : margin[kTop] + margin[kBottom];
    }
    float clamp(bool horizontal, float v) const;
};

// A size property as a border-box size, or NaN when auto or indefinite.
float borderBoxSize(const Length& l, float basis, float paddingBorder, BoxSizing sizing);

}  // namespace platform::ui
