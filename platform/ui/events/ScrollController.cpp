/*
 * Moves scroll offsets for wheel deltas and for presses and drags on scroll bars. Every change
 * goes through setOffset, which clamps, stores and then dispatches the scroll event. A press on a
 * thumb fills drag_, dragTo turns later pointer positions into offsets, and release or the loss of
 * the node clears it.
 */
#include "platform/ui/events/ScrollController.h"

#include <algorithm>

#include "platform/ui/Node.h"
#include "platform/ui/events/EventPath.h"

namespace platform::ui {
namespace {

// Clamped on reading too, since the stored offset may lie beyond a range that has shrunk since it
// was set.
float offsetOf(const Node& node, ScrollAxis axis) {
    const float raw = axis == ScrollAxis::Vertical ? node.scrollTop() : node.scrollLeft();
    return std::clamp(raw, 0.f, ScrollBars::maxScroll(node, axis));
}

}  // namespace

bool ScrollController::setOffset(Node& node, ScrollAxis axis, float offset) {
    offset = std::clamp(offset, 0.f, ScrollBars::maxScroll(node, axis));
    // Both sides are clamped, so pushing past the end sends no event: with a maximum of 100, at
    // 100, a request for 140 becomes 100 and returns false.
    if (offset == offsetOf(node, axis)) return false;
    if (axis == ScrollAxis::Vertical) node.setScroll(offsetOf(node, ScrollAxis::Horizontal), offset);
    else node.setScroll(offset, offsetOf(node, ScrollAxis::Vertical));
    Event e;
    e.type = EventType::Scroll;
    EventPath::dispatch(node, e);
    return true;
}

bool ScrollController::scrollAxis(Node& from, ScrollAxis axis, float delta) {
    if (delta == 0.f) return false;
    for (Node* n = &from; n; n = n->parent()) {
        if (!ScrollBars::userScrollable(*n, axis)) continue;
        const float at = offsetOf(*n, axis), max = ScrollBars::maxScroll(*n, axis);
        // Half a pixel from the end counts as the end, so rounding does not hold the wheel.
        if (delta > 0.f ? at < max - 0.5f : at > 0.5f) return setOffset(*n, axis, at + delta);
    }
    return false;
}

bool ScrollController::scrollBy(Node* from, float dx, float dy) {
    if (!from) return false;
    auto keep = EventPath::chain(*from);  // scroll listeners may remove nodes
    // Each axis is tried before the results are joined; a short-circuit on the vertical result
    // would drop the horizontal delta.
    const bool moved = scrollAxis(*from, ScrollAxis::Vertical, dy);
    return scrollAxis(*from, ScrollAxis::Horizontal, dx) || moved;
}

std::optional<ScrollBar> ScrollController::barAt(Node* from, float x, float y, Node** owner) const {
    for (Node* n = from; n; n = n->parent())
        for (ScrollAxis axis : {ScrollAxis::Vertical, ScrollAxis::Horizontal})
            if (auto bar = bars_.bar(*n, axis); bar && bar->track.contains(x, y)) {
                if (owner) *owner = n;
                return bar;
            }
    return std::nullopt;
}

bool ScrollController::press(Node* from, float x, float y) {
    Node* owner = nullptr;
    auto bar = barAt(from, x, y, &owner);
    if (!bar) return false;
    const bool v = bar->axis == ScrollAxis::Vertical;
    const float along = v ? y : x;
    const float thumbStart = v ? bar->thumb.y : bar->thumb.x;
    if (bar->thumb.contains(x, y)) {
        // The grab distance keeps the thumb from jumping: pressed at 50 on a thumb starting at 42
        // it is 8, so a pointer at 70 asks for a thumb start of 62.
        drag_ = Drag{EventPath::shared(*owner), bar->axis, along - thumbStart};
        return true;
    }
    // Holds the owner while scroll listeners run inside setOffset.
    auto keep = EventPath::shared(*owner);
    const float visible = v ? owner->box().clientHeight : owner->box().clientWidth;
    const float page = std::max(1.f, visible * kPageFraction);
    setOffset(*owner, bar->axis, bar->offset + (along < thumbStart ? -page : page));
    return true;
}

bool ScrollController::dragTo(float x, float y) {
    if (!drag_) return false;
    auto node = drag_->node.lock();
    // A node can be detached yet still alive through another owner, so a successful lock alone
    // does not keep the drag going.
    if (!node || !node->document()) {
        drag_.reset();
        return false;
    }
    auto bar = bars_.bar(*node, drag_->axis);
    if (!bar) return true;  // the content shrank to fit: nothing to drag now
    const float along = drag_->axis == ScrollAxis::Vertical ? y : x;
    setOffset(*node, drag_->axis, bar->offsetForThumbAt(along - drag_->grab));
    return true;
}

}  // namespace platform::ui
