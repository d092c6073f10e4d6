/*
 * Compares two computed styles field by field for NodeLayer::sync(), which repaints when
 * samePaint() fails and reports a stacking change when sameOrder() fails. The small overloads
 * above them compare the nested shadow, filter and border image values.
 */
#include "platform/ui/paint/PaintStyle.h"

#include <algorithm>

namespace platform::ui::paint {
namespace {

bool same(const Shadow& a, const Shadow& b) {
    return a.x == b.x && a.y == b.y && a.blur == b.blur && a.spread == b.spread && a.color == b.color &&
           a.inset == b.inset;
}

// The shadow is compared for every kind of filter, so a difference there counts even where the
// kind and amount agree.
bool same(const Filter& a, const Filter& b) { return a.kind == b.kind && a.amount == b.amount && same(a.shadow, b.shadow); }

bool same(const BorderImage& a, const BorderImage& b) {
    return a.source == b.source && a.slice == b.slice && a.slicePercent == b.slicePercent && a.fill == b.fill &&
           a.width == b.width && a.widthFactor == b.widthFactor && a.repeatX == b.repeatX && a.repeatY == b.repeatY;
}

template <class T>
bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
    // Order matters as well as content: the same two shadows swapped are a change, and so is a
    // different length.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const T& x, const T& y) { return same(x, y); });
}

}  // namespace

// A style field that a layer draws from has to be listed here, or changing it alone leaves the old
// picture standing. Used sizes are compared in sync() instead.
bool samePaint(const ComputedStyle& a, const ComputedStyle& b) {
    return a.backgroundColor == b.backgroundColor && a.borderColor == b.borderColor && a.borderStyle == b.borderStyle &&
           a.borderWidth == b.borderWidth && a.borderRadius == b.borderRadius && a.color == b.color &&
           a.opacity == b.opacity && a.visibility == b.visibility && a.backgroundImage == b.backgroundImage &&
           a.backgroundRepeat == b.backgroundRepeat && a.backgroundSize == b.backgroundSize &&
           a.backgroundSizeExplicit == b.backgroundSizeExplicit && a.backgroundPosition == b.backgroundPosition &&
           same(a.borderImage, b.borderImage) && sameList(a.boxShadow, b.boxShadow) && sameList(a.filter, b.filter) &&
           a.fontFamily == b.fontFamily && a.fontSize == b.fontSize && a.fontWeight == b.fontWeight &&
           a.fontStyle == b.fontStyle && a.direction == b.direction && a.overflowX == b.overflowX &&
           a.overflowY == b.overflowY;
}

// zIndexAuto is compared beside zIndex, so auto and an explicit 0 differ even when both store 0.
bool sameOrder(const ComputedStyle& a, const ComputedStyle& b) {
    return a.makesStackingContext() == b.makesStackingContext() && a.zIndexAuto == b.zIndexAuto &&
           a.zIndex == b.zIndex && a.position == b.position && a.order == b.order && a.display == b.display &&
           a.overflowX == b.overflowX && a.overflowY == b.overflowY;
}

}  // namespace platform::ui::paint
