/*
 * Narrows the inherited clips while a walk descends the tree: of() picks the rectangle for a
 * child's own box, and below() takes that rectangle as `own` to build the scope for the child's
 * children.
 */
#include "platform/ui/ClipScope.h"

#include "platform/ui/Node.h"
#include "platform/ui/ScrollBars.h"

namespace platform::ui {

const PageRect& ClipScope::of(const Node& child) const {
    switch (child.computed().position) {
        case Position::Absolute: return absolute;
        case Position::Fixed: return fixed;
        default: return flow;
    }
}

ClipScope ClipScope::below(const Node& node, const PageRect& own) const {
    const ComputedStyle& s = node.computed();
    const PageRect content = contentClip(node, own);
    // A node neither positioned nor transformed passes absolute and fixed on unchanged, so
    // out-of-flow descendants can show outside its clip.
    return {content, s.isPositioned() || s.hasTransform ? content : absolute, s.hasTransform ? content : fixed};
}

PageRect ClipScope::contentClip(const Node& node, const PageRect& own) {
    const ComputedStyle& s = node.computed();
    if (!s.clipsContent()) return own;
    const ScrollRect a = ScrollBars::clientArea(node);
    PageRect r{a.x, a.y, a.x + a.width, a.y + a.height};
    if (s.overflowX == Overflow::Visible) r.left = -INFINITY, r.right = INFINITY;
    if (s.overflowY == Overflow::Visible) r.top = -INFINITY, r.bottom = INFINITY;
    return own.intersect(r);
}

}  // namespace platform::ui
