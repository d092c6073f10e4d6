#pragma once

#include "platform/ui/PageRect.h"

namespace platform::ui {

class Node;

// The overflow clips in force below a laid-out box, in page coordinates:
// in-flow children are clipped by their parent's content clip, absolute ones
// by that of their containing block (the nearest positioned or transformed
// ancestor), fixed ones by the nearest transformed ancestor's. Painting and
// hit testing both walk the tree with it, so what is drawn is what is hit.
struct ClipScope {
    PageRect flow, absolute, fixed;

    // The clip of `child`'s own box, `child` being a child of the box this scope is below.
    const PageRect& of(const Node& child) const;
    // The scope below `node`, whose own box is clipped by `own`.
    ClipScope below(const Node& node, const PageRect& own) const;
    // `own` cut to the node's visible client area on each axis that does not overflow visibly.
    static PageRect contentClip(const Node& node, const PageRect& own);
};

}  // namespace platform::ui
