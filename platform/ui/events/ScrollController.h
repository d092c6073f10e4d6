#pragma once

#include <memory>
#include <optional>

#include "platform/ui/ScrollBars.h"

namespace platform::ui {

class Node;

// The user's scrolling: wheel deltas chained to the nearest node that can
// still move that way, presses on scroll bars (the thumb drags, the track
// pages), and a "scroll" event to each node whose offset changed. Offsets stay
// within the range found by the last layout. Nodes are held weakly.
class ScrollController {
public:
    explicit ScrollController(const ScrollBars& bars) : bars_(bars) {}

    // Scrolls from `from` outwards, each axis on its own; true when anything moved.
    bool scrollBy(Node* from, float dx, float dy);
    // The bar of `from` or an ancestor under the point, if any.
    std::optional<ScrollBar> barAt(Node* from, float x, float y, Node** owner = nullptr) const;
    // A left press; true when a bar took it (the thumb starts a drag, the track
    // pages towards the point).
    bool press(Node* from, float x, float y);
    bool dragging() const { return drag_.has_value(); }
    // Drags the thumb with the pointer; false when the dragged node is gone.
    bool dragTo(float x, float y);
    void release() { drag_.reset(); }

    // The share of the visible length one press on the track scrolls.
    static constexpr float kPageFraction = 0.875f;

private:
    static bool scrollAxis(Node& node, ScrollAxis axis, float delta);
    static bool setOffset(Node& node, ScrollAxis axis, float offset);

    struct Drag {
        std::weak_ptr<Node> node;
        ScrollAxis axis;
        float grab;  // pointer minus thumb start, along the axis
    };
    const ScrollBars& bars_;
    std::optional<Drag> drag_;
};

}  // namespace platform::ui
