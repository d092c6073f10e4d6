#pragma once

#include "platform/ui/BoxModel.h"
#include "platform/ui/LayoutTypes.h"
#include "platform/ui/TextMeasurer.h"

namespace platform::ui {

class ImageStore;
class Node;

struct LayoutOptions {
    float viewportWidth = 1280.f, viewportHeight = 720.f;
    float scrollbarWidth = 0.f;  // room a scroll bar takes on each scrolling axis
    const ImageStore* images = nullptr;  // natural sizes of pictures; none: they are 0 x 0
};

// Lays out a styled tree: flex and block formatting, text, absolute and fixed
// boxes, relative offsets and translate transforms, scroll extents. Results
// go to each node's box(). Unchanged subtrees are reused through per-node caches.
class LayoutEngine {
public:
    LayoutEngine(const TextMeasurer& measurer, LayoutOptions options) : measurer_(measurer), options_(options) {}

    // `root` is the initial containing block: its border box is the viewport.
    void layout(Node& root);

    // For the formatting algorithms: lays out or measures one box whose
    // margins the caller handles. Returns the border-box size.
    Size layoutNode(Node& node, const LayoutInput& input);

    const TextMeasurer& measurer() const { return measurer_; }
    const LayoutOptions& options() const { return options_; }

    // Room taken by scroll bars inside `node`'s border (vertical bar width, horizontal bar height).
    Size scrollbarGutter(const Node& node) const;
    // Sets a child's position (relative to the parent's border box) and margins,
    // adding its relative offset; `cb` is the parent's content size for percentages.
    static void place(Node& child, float x, float y, const BoxModel& model, Size cb);
    // Turns width/height min-content, max-content and fit-content into border-box
    // sizes in `model` by measuring the node; `availableWidth` serves fit-content.
    void resolveIntrinsicSizes(Node& node, BoxModel& model, Size cb, Available availableWidth);
    // Distance from the top of a laid-out box's border box to its first
    // baseline (its first line's, or its first item's), NaN when it has none.
    static float firstBaseline(const Node& node);
    // Marks a subtree as having no box (display: none).
    static void hide(Node& node);

private:
    Size compute(Node& node, const LayoutInput& input);
    void finish(Node& node, float parentPageX, float parentPageY, float parentScrollX, float parentScrollY);
    void measureScroll(Node& node);
    bool updateScrollbars(Node& node);

    const TextMeasurer& measurer_;
    LayoutOptions options_;
    Node* root_ = nullptr;
    friend class AbsoluteLayout;
};

}  // namespace platform::ui
