/*
 * Flattens a laid-out node tree into one paint list. Each stacking context sorts its descendants
 * into layers through a recursive walk, then emits them between its Open and Close entries,
 * recursing for nested contexts. The output pointer is set only while a build runs, and styles and
 * boxes must be up to date before it.
 */
#include "platform/ui/StackingOrder.h"

#include <algorithm>

#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

int zOf(const Node& n) { return n.computed().zIndexAuto ? 0 : n.computed().zIndex; }

}  // namespace

std::vector<Node*> StackingOrder::children(const Node& node) {
    std::vector<Node*> out;
    out.reserve(node.children().size());
    // Skipping a hidden node drops its whole subtree, since the walk descends only through this
    // list.
    for (const auto& c : node.children())
        if (!c->box().hidden) out.push_back(c.get());
    if (node.computed().display == Display::Flex)
        std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
            // Out-of-flow children count as order 0; the stable sort keeps document order among
            // equals.
            const int ao = a->computed().isOutOfFlow() ? 0 : a->computed().order;
            const int bo = b->computed().isOutOfFlow() ? 0 : b->computed().order;
            return ao < bo;
        });
    return out;
}

void StackingOrder::build(Node& root, std::vector<Item>& out) {
    out.clear();
    if (root.box().hidden) return;
    out_ = &out;
    context(root);
    out_ = nullptr;
}

void StackingOrder::walk(const Node& node, Layers& layers, std::vector<Node*>& flow) {
    for (Node* c : children(node)) {
        const ComputedStyle& s = c->computed();
        // Not descended into here: context() later walks its subtree with fresh layers.
        if (s.makesStackingContext()) {
            const int z = zOf(*c);
            if (z < 0) layers.negative.push_back(c);
            else if (z > 0) layers.positive.push_back(c);
            else layers.zero.push_back({c, true, {}});
        } else if (s.isPositioned()) {
            // Takes its slot before the nested walk, so positioned descendants land after it and
            // paint above. They join the enclosing context's layers, so a z-index 5 inside can
            // rise over outside siblings.
            layers.zero.push_back({c, false, {}});
            const std::size_t index = layers.zero.size() - 1;
            std::vector<Node*> own;
            walk(*c, layers, own);
            layers.zero[index].flow = std::move(own);
        } else {
            flow.push_back(c);
            walk(*c, layers, flow);
        }
    }
}

void StackingOrder::context(Node& node) {
    out_->push_back({Item::Kind::Open, &node});
    out_->push_back({Item::Kind::Paint, &node});
    Layers layers;
    std::vector<Node*> flow;
    walk(node, layers, flow);
    auto byZ = [](const Node* a, const Node* b) { return zOf(*a) < zOf(*b); };
    // Stable, so z-indexes 2, 1, 2 become 1, 2, 2 with the twos in tree order.
    std::stable_sort(layers.negative.begin(), layers.negative.end(), byZ);
    std::stable_sort(layers.positive.begin(), layers.positive.end(), byZ);
    for (Node* n : layers.negative) context(*n);
    for (Node* n : flow) out_->push_back({Item::Kind::Paint, n});
    for (auto& z : layers.zero) {
        if (z.context) {
            context(*z.node);
            continue;
        }
        out_->push_back({Item::Kind::Paint, z.node});
        for (Node* n : z.flow) out_->push_back({Item::Kind::Paint, n});
    }
    for (Node* n : layers.positive) context(*n);
    out_->push_back({Item::Kind::Close, &node});
}

}  // namespace platform::ui
