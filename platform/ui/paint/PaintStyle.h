#pragma once

#include "platform/ui/ComputedStyle.h"

namespace platform::ui::paint {

// Whether two computed styles draw the same, and whether they put a node at
// the same place in the stacking order. Comparing is cheaper than repainting,
// and done for every node each frame.
bool samePaint(const ComputedStyle& a, const ComputedStyle& b);
bool sameOrder(const ComputedStyle& a, const ComputedStyle& b);

}  // namespace platform::ui::paint
