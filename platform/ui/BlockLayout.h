#pragma once

#include "platform/ui/BoxModel.h"
#include "platform/ui/LayoutTypes.h"

namespace platform::ui {

class LayoutEngine;
class Node;

// Block flow: in-flow children stacked top to bottom, filling the width
// (auto margins centring fixed widths); a text box lays its text out as lines.
// Adjoining vertical margins collapse: between siblings, and between a box and
// its first (last) child when nothing separates them, the child's margin then
// lying outside the box. One instance lays out one box once; the steps of
// run() are in order below.
class BlockLayout {
public:
    BlockLayout(LayoutEngine& engine, Node& node, const LayoutInput& input);
    Size run();

    // Adjoining margins collapsed: the largest positive plus the most negative.
    struct CollapsedMargin {
        float positive = 0.f, negative = 0.f;
        void add(float margin);
        void add(const CollapsedMargin& other);
        float value() const { return positive + negative; }
    };

    // Whether `node`'s top (or bottom) margin collapses with its first (last)
    // in-flow child's: a block in block flow, not a formatting context root,
    // with no border or padding between them (and, at the bottom, an auto height).
    static bool collapsesThrough(const Node& node, const BoxModel& box, bool top);

    // Steps, in order.
    void resolveContentBox();
    void stackChildren();
    Size finalSize() const;

private:
    struct Child {
        Node& node;
        BoxModel box;
        float width = 0.f;
    };
    Size runText();
    float shrinkToFitWidth();
    float intrinsicContentWidth(bool minContent);
    float childWidth(Child& child);
    float layoutChild(const Child& child);
    void placeChild(const Child& child, float y);
    // The margins `node` brings to its side: its own and those collapsing
    // through it; `innerWidth` is its content width, for percentages.
    static CollapsedMargin outerMargin(const Node& node, const BoxModel& box, bool top, float innerWidth);

    LayoutEngine& engine_;
    Node& node_;
    LayoutInput input_;
    BoxModel box_;
    float pbWidth_ = 0.f, pbHeight_ = 0.f;  // padding, border and scroll bar room
    float innerWidth_ = 0.f, innerHeight_ = kUndefined;  // the content box; the height when known
    Size cb_;  // for the children's percentages: the content width and the height if definite
    float contentHeight_ = 0.f;
};

}  // namespace platform::ui
