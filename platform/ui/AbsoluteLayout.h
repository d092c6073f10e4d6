#pragma once

#include "platform/ui/BoxModel.h"

namespace platform::ui {

class LayoutEngine;
class Node;

// Absolutely positioned and fixed boxes of one containing block, placed
// against its padding box after the block's own layout (CSS 2.1 10.3.7 and
// 10.6.4); a box with auto insets keeps its static position, which in a flex
// container is that of a sole flex item.
class AbsoluteLayout {
public:
    AbsoluteLayout(LayoutEngine& engine, Node& containingBlock) : engine_(engine), cb_(containingBlock) {}
    // The root's pass also takes the fixed boxes of its subtree.
    void run(bool isRoot);

private:
    void collect(Node& node, float offsetX, float offsetY, bool takeAbsolute, bool takeFixed);
    void layoutOne(Node& box, Node& parent, float parentX, float parentY);
    Size staticPosition(Node& box, Node& parent, const BoxModel& model, Size size);

    LayoutEngine& engine_;
    Node& cb_;
    float paddingLeft_ = 0.f, paddingTop_ = 0.f;  // the padding box's origin in the block's border box
    Size paddingBox_;
};

}  // namespace platform::ui
