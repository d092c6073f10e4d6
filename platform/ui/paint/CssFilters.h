#pragma once

#include <memory>
#include <vector>

#include "platform/gfx/scene/Filter.h"
#include "platform/ui/ComputedStyle.h"

namespace platform::ui::paint {

// The renderer's filters for a CSS filter list, in order: brightness,
// grayscale and sepia as colour matrices with the CSS coefficients,
// drop-shadow as a blurred, tinted copy of the group's alpha under it.
class CssFilters {
public:
    static std::vector<std::shared_ptr<gfx::Filter>> build(const std::vector<Filter>& filters);
    // Multiplies the alpha of what the group drew.
    static std::shared_ptr<gfx::Filter> opacity(float opacity);

private:
    static std::shared_ptr<gfx::Filter> dropShadow(const Shadow& shadow);
};

}  // namespace platform::ui::paint
