#pragma once

#include <optional>

#include "platform/ui/Color.h"

namespace platform::ui {

class Node;

struct ScrollRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    bool contains(float px, float py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// How the overlay draws scroll bars. Bars lie over the right (left in a
// right-to-left box) and bottom edges of the padding box; when layout reserves
// room for them (a document scrollbarWidth), that room is used instead of `width`.
struct ScrollBarStyle {
    float width = 8.f;
    Color track = Color::rgba(0x1e, 0x14, 0x0f);
    float trackRadius = 2.f;
    Color thumb = Color::rgba(0x44, 0x66, 0x2c);
    float thumbRadius = 2.f;
    float minThumbLength = 16.f;  // a long list keeps a thumb one can grab
};

enum class ScrollAxis { Vertical, Horizontal };

// One bar in page pixels, for the offset the node has now.
struct ScrollBar {
    ScrollAxis axis = ScrollAxis::Vertical;
    ScrollRect track, thumb;
    float maxScroll = 0.f;  // largest offset along the axis
    float offset = 0.f;     // the offset the thumb shows (clamped)

    // The offset that puts the thumb's leading edge at `thumbStart` (page pixels
    // along the axis), clamped to the range.
    float offsetForThumbAt(float thumbStart) const;
};

// Geometry of a node's scroll bars from its laid-out box, scroll size and
// offset. A bar exists on an axis whose overflow is `scroll`, or `auto` with
// content past the visible area; `hidden` scrolls only by program and shows
// none. Read after Document::update(); shared by painting and events.
class ScrollBars {
public:
    ScrollBars() = default;
    explicit ScrollBars(ScrollBarStyle style) : style_(style) {}

    const ScrollBarStyle& style() const { return style_; }
    void setStyle(const ScrollBarStyle& style) { style_ = style; }

    std::optional<ScrollBar> vertical(const Node& node) const { return bar(node, ScrollAxis::Vertical); }
    std::optional<ScrollBar> horizontal(const Node& node) const { return bar(node, ScrollAxis::Horizontal); }
    std::optional<ScrollBar> bar(const Node& node, ScrollAxis axis) const;

    // The axis can be scrolled by the user (wheel, bars): overflow auto or scroll.
    static bool userScrollable(const Node& node, ScrollAxis axis);
    // The largest offset along the axis; 0 when the content fits.
    static float maxScroll(const Node& node, ScrollAxis axis);
    // The vertical bar sits on the left: the box runs right to left.
    static bool verticalOnLeft(const Node& node);
    // Page area inside the borders, less the room layout reserved for bars:
    // what clips the node's content.
    static ScrollRect clientArea(const Node& node);

private:
    bool shows(const Node& node, ScrollAxis axis) const;
    float thickness(const Node& node, ScrollAxis axis) const;

    ScrollBarStyle style_;
};

}  // namespace platform::ui
