/*
 * Answers point queries by flattening the tree into paint order, recording one clip rectangle per
 * node, then testing the entries from the last painted to the first. Order and clips are rebuilt
 * on each call, so the page positions in the boxes must already be filled in by layout.
 */
#include "platform/ui/HitTester.h"

#include <unordered_map>

#include "platform/ui/ClipScope.h"
#include "platform/ui/Node.h"
#include "platform/ui/StackingOrder.h"

namespace platform::ui {
namespace {

using Clips = std::unordered_map<const Node*, PageRect>;

// A node is stored with the clip handed down to it; its own clipping enters only the scope its
// children get.
void collectClips(const Node& node, const PageRect& own, const ClipScope& scope, Clips& clips) {
    clips[&node] = own;
    const ClipScope inner = scope.below(node, own);
    for (const auto& c : node.children()) collectClips(*c, inner.of(*c), inner, clips);
}

bool hittable(const Node& n, float x, float y, const Clips& clips) {
    const ComputedStyle& s = n.computed();
    if (s.pointerEvents == PointerEvents::None || s.visibility != Visibility::Visible) return false;
    const LayoutBox& b = n.box();
    const PageRect box{b.pageX, b.pageY, b.pageX + b.width, b.pageY + b.height};
    return box.contains(x, y) && clips.at(&n).contains(x, y);
}

}  // namespace

std::vector<Node*> HitTester::hitAll(Node& root, float x, float y) {
    std::vector<Node*> out;
    if (root.box().hidden) return out;
    std::vector<StackingOrder::Item> order;
    StackingOrder().build(root, order);
    Clips clips;
    collectClips(root, PageRect{}, ClipScope{}, clips);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (it->kind == StackingOrder::Item::Kind::Paint && hittable(*it->node, x, y, clips)) out.push_back(it->node);
    return out;
}

// The walk starts at the last painted node, so the first entry is the topmost.
Node* HitTester::hit(Node& root, float x, float y) {
    auto all = hitAll(root, x, y);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform::ui
