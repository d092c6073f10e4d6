#pragma once

#include "platform/ui/LayoutTypes.h"

namespace platform::ui {

class LayoutEngine;
class Node;

// Block flow: in-flow children stacked top to bottom, filling the width
// (auto margins centring fixed widths, adjoining vertical margins collapsing);
// a text box lays its text out as lines.
class BlockLayout {
public:
    BlockLayout(LayoutEngine& engine, Node& node, const LayoutInput& input) : engine_(engine), node_(node), input_(input) {}
    Size run();

private:
    Size runText();
    float intrinsicContentWidth(bool minContent);

    LayoutEngine& engine_;
    Node& node_;
    LayoutInput input_;
};

}  // namespace platform::ui
