/*
 * Derives scroll bar geometry afresh from a node's box, overflow and offset on each call; the
 * style is the only state kept. A bar is built by first deciding whether it shows, then laying out
 * the track, then sizing and placing the thumb in it. Turning a thumb position back into an offset
 * reverses that last step, so the two formulas must change together.
 */
#include "platform/ui/ScrollBars.h"

#include <algorithm>

#include "platform/ui/Node.h"

namespace platform::ui {

float ScrollBar::offsetForThumbAt(float thumbStart) const {
    const bool v = axis == ScrollAxis::Vertical;
    const float travel = v ? track.height - thumb.height : track.width - thumb.width;
    // Without this, a thumb that fills its track would divide by zero below.
    if (travel <= 0.f || maxScroll <= 0.f) return 0.f;
    // With a track at 10 of length 100, a thumb of 20 and maxScroll 400, a thumbStart of 50 gives
    // 40 / 80 * 400 = 200.
    const float along = thumbStart - (v ? track.y : track.x);
    return std::clamp(along / travel * maxScroll, 0.f, maxScroll);
}

bool ScrollBars::userScrollable(const Node& node, ScrollAxis axis) {
    const Overflow o = axis == ScrollAxis::Vertical ? node.computed().overflowY : node.computed().overflowX;
    return !node.box().hidden && (o == Overflow::Auto || o == Overflow::Scroll);
}

float ScrollBars::maxScroll(const Node& node, ScrollAxis axis) {
    const LayoutBox& b = node.box();
    return axis == ScrollAxis::Vertical ? std::max(0.f, b.scrollHeight - b.clientHeight)
                                        : std::max(0.f, b.scrollWidth - b.clientWidth);
}

bool ScrollBars::verticalOnLeft(const Node& node) { return node.computed().direction == Direction::Rtl; }

ScrollRect ScrollBars::clientArea(const Node& node) {
    const LayoutBox& b = node.box();
    // A bar on the left pushes the content right by its reserved room; the width below loses that
    // room whichever side the bar is on.
    const float left = b.pageX + b.border[kLeft] + (verticalOnLeft(node) ? b.scrollbarVertical : 0.f);
    const float top = b.pageY + b.border[kTop];
    const float width = b.width - b.border[kLeft] - b.border[kRight] - b.scrollbarVertical;
    const float height = b.height - b.border[kTop] - b.border[kBottom] - b.scrollbarHorizontal;
    return {left, top, std::max(0.f, width), std::max(0.f, height)};
}

bool ScrollBars::shows(const Node& node, ScrollAxis axis) const {
    if (!userScrollable(node, axis)) return false;
    const Overflow o = axis == ScrollAxis::Vertical ? node.computed().overflowY : node.computed().overflowX;
    // Half a pixel of rounding is not worth a bar, as layout decides too.
    return o == Overflow::Scroll || maxScroll(node, axis) > 0.5f;
}

float ScrollBars::thickness(const Node& node, ScrollAxis axis) const {
    const float reserved = axis == ScrollAxis::Vertical ? node.box().scrollbarVertical : node.box().scrollbarHorizontal;
    // With no room reserved, the bar overlays the content at the style's width.
    return reserved > 0.f ? reserved : style_.width;
}

std::optional<ScrollBar> ScrollBars::bar(const Node& node, ScrollAxis axis) const {
    if (!shows(node, axis)) return std::nullopt;
    const LayoutBox& b = node.box();
    const bool v = axis == ScrollAxis::Vertical;
    const ScrollAxis other = v ? ScrollAxis::Horizontal : ScrollAxis::Vertical;
    const float left = b.pageX + b.border[kLeft], top = b.pageY + b.border[kTop];
    const float right = b.pageX + b.width - b.border[kRight], bottom = b.pageY + b.height - b.border[kBottom];
    const float t = thickness(node, axis);
    // Where both bars show, the corner belongs to neither.
    const float corner = shows(node, other) ? thickness(node, other) : 0.f;

    const bool onLeft = verticalOnLeft(node);
    ScrollBar bar;
    bar.axis = axis;
    // The vertical track stops short of a horizontal bar at its bottom end. The horizontal track
    // gives up its left end when the vertical bar sits there, otherwise its right end.
    bar.track = v ? ScrollRect{onLeft ? left : right - t, top, t, std::max(0.f, bottom - top - corner)}
                  : ScrollRect{onLeft ? left + corner : left, bottom - t, std::max(0.f, right - left - corner), t};
    bar.maxScroll = maxScroll(node, axis);
    // The node's offset may lie outside the current range, so it is clamped to keep the thumb
    // inside the track.
    bar.offset = std::clamp(v ? node.scrollTop() : node.scrollLeft(), 0.f, bar.maxScroll);

    const float trackLength = v ? bar.track.height : bar.track.width;
    const float visible = v ? b.clientHeight : b.clientWidth;
    const float content = v ? b.scrollHeight : b.scrollWidth;
    // A full-length thumb stands for content that fits, as when overflow is scroll with nothing to
    // scroll.
    float length = trackLength;
    // A track of 200 showing 200 of 1000 gets a thumb of 40; showing 200 of 5000 it would get 8,
    // raised to the default minimum of 16. The minimum is capped at the track length because
    // std::clamp needs its lower bound no higher than its upper.
    if (bar.maxScroll > 0.f && content > 0.f)
        length = std::clamp(trackLength * visible / content, std::min(style_.minThumbLength, trackLength), trackLength);
    // The thumb travels only the track left over by its own length: track 200, thumb 40, offset
    // 400 of 800 starts it at 160 * 400 / 800 = 80.
    const float start = bar.maxScroll > 0.f ? (trackLength - length) * bar.offset / bar.maxScroll : 0.f;
    bar.thumb = v ? ScrollRect{bar.track.x, bar.track.y + start, t, length}
                  : ScrollRect{bar.track.x + start, bar.track.y, length, t};
    return bar;
}

}  // namespace platform::ui
