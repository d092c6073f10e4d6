/*
 * Turns a style's lengths into border-box pixels, so layout can compare and clamp sizes without
 * asking which box-sizing applies; a size that can't be resolved stays NaN.
 */
#include "platform/ui/BoxModel.h"

#include <algorithm>

namespace platform::ui {

float borderBoxSize(const Length& l, float basis, float paddingBorder, BoxSizing sizing) {
    float v = l.resolve(basis);
    if (!defined(v)) return kUndefined;
    // A border box can't be smaller than its own padding and border: a width of 10 with 24 of them
    // yields 24, while as a content box it yields 34.
    if (sizing == BoxSizing::BorderBox) return std::max(v, paddingBorder);
    return std::max(v, 0.f) + paddingBorder;
}

BoxModel BoxModel::resolve(const ComputedStyle& s, Size cb) {
    BoxModel b;
    float inlineBasis = cb.width;
    for (int i = 0; i < 4; ++i) {
        b.marginAuto[i] = s.margin[i].isAuto();
        b.margin[i] = s.margin[i].resolveOrZero(inlineBasis);
        b.padding[i] = std::max(0.f, s.padding[i].resolveOrZero(inlineBasis));
        b.border[i] = s.usedBorder(Side(i));
    }
    float pbW = b.paddingBorder(true), pbH = b.paddingBorder(false);
    b.size.width = borderBoxSize(s.width, cb.width, pbW, s.boxSizing);
    b.size.height = borderBoxSize(s.height, cb.height, pbH, s.boxSizing);
    b.minWidthAuto = s.minWidth.isAuto();
    b.minHeightAuto = s.minHeight.isAuto();
    // Minimums and maximums must not stay NaN, or the comparisons in clamp() would go wrong. A
    // missing minimum becomes padding plus border, a missing maximum infinity.
    b.minSize.width = orElse(borderBoxSize(s.minWidth, cb.width, pbW, s.boxSizing), pbW);
    b.minSize.height = orElse(borderBoxSize(s.minHeight, cb.height, pbH, s.boxSizing), pbH);
    b.maxSize.width = orElse(borderBoxSize(s.maxWidth, cb.width, pbW, s.boxSizing), INFINITY);
    b.maxSize.height = orElse(borderBoxSize(s.maxHeight, cb.height, pbH, s.boxSizing), INFINITY);
    return b;
}

float BoxModel::clamp(bool horizontal, float v) const {
    float lo = minSize.along(horizontal), hi = maxSize.along(horizontal);
    // min wins over max, as in CSS.
    return std::max(std::min(v, hi), lo);
}

}  // namespace platform::ui
