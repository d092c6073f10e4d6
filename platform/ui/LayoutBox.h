#pragma once

#include <array>
#include <string>
#include <vector>

namespace platform::ui {

// One laid-out line of text, in the text box's content coordinates.
struct TextLine {
    std::size_t begin = 0, end = 0;  // byte range in the node's collapsed text
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f, baseline = 0.f;
};

// Where layout put a node. Sizes are the border box; sides are in CSS order
// (top, right, bottom, left). Positions are relative to the parent's border box.
struct LayoutBox {
    float x = 0.f, y = 0.f;          // after relative offsets, before transforms
    float width = 0.f, height = 0.f;
    float translateX = 0.f, translateY = 0.f;  // the transform, resolved against the own box
    std::array<float, 4> margin{}, border{}, padding{};

    // Scroll containers: the scrollable overflow and the visible area (padding
    // box minus scroll bars), and the room the bars take.
    float scrollWidth = 0.f, scrollHeight = 0.f, clientWidth = 0.f, clientHeight = 0.f;
    float scrollbarVertical = 0.f, scrollbarHorizontal = 0.f;

    // Page position of the border box after transforms and ancestors' scrolling.
    float pageX = 0.f, pageY = 0.f;

    // The text of a text box, collapsed per white-space, and its lines.
    std::string text;
    std::vector<TextLine> lines;

    bool hidden = true;  // display: none or under it: no box
};

}  // namespace platform::ui
