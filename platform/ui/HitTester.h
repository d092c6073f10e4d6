#pragma once

#include <vector>

namespace platform::ui {

class Node;

// Finds the nodes under a page point on a laid-out tree, topmost first: the
// painting order (StackingOrder) walked backwards, with the clips painting
// uses (ClipScope). Boxes clipped away by an ancestor's overflow, invisible
// ones and pointer-events: none are skipped (their descendants may still be hit).
class HitTester {
public:
    static std::vector<Node*> hitAll(Node& root, float x, float y);
    static Node* hit(Node& root, float x, float y);
};

}  // namespace platform::ui
