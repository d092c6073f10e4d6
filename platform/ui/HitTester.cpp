/*
 * Answers which nodes lie under a page point by rebuilding the order in which the tree is painted,
 * then testing boxes from the top down. PaintOrder::build() fills a bottom-to-top node list and a
 * clip rectangle per node. hitAll() reads the list backwards and keeps a node when both its border
 * box and its clip contain the point; hit() takes the first of those. Page positions are read from
 * the boxes, so layout has to run first.
 */
#include "platform/ui/HitTester.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "platform/ui/Node.h"
#include "platform/ui/ScrollBars.h"

namespace platform::ui {
namespace {

// The default is the unbounded plane, so intersecting with it changes nothing. Rectangles that
// don't overlap give one with left >= right or top >= bottom, in which contains() finds no point.
struct Rect {
    float left = -INFINITY, top = -INFINITY, right = INFINITY, bottom = INFINITY;
    Rect intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // Right and bottom edges are excluded: of two boxes meeting at x = 100, just the right one
    // contains that point.
    bool contains(float x, float y) const { return x >= left && x < right && y >= top && y < bottom; }
};

int zOf(const Node& n) { return n.computed().zIndexAuto ? 0 : n.computed().zIndex; }

// Children in painting order: flex items follow `order`.
std::vector<Node*> paintChildren(const Node& node) {
    std::vector<Node*> out;
    out.reserve(node.children().size());
    for (const auto& c : node.children())
        if (!c->box().hidden) out.push_back(c.get());
    // The sort is stable, so equal orders keep document order: 1, 0, 1 becomes 0, 1, 1 with the
    // two 1s as they were. Out-of-flow children count as 0.
    if (node.computed().display == Display::Flex)
        std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
            bool aFlow = !a->computed().isOutOfFlow(), bFlow = !b->computed().isOutOfFlow();
            int ao = aFlow ? a->computed().order : 0, bo = bFlow ? b->computed().order : 0;
            return ao < bo;
        });
    return out;
}

class PaintOrder {
public:
    std::vector<Node*> order;                   // bottom to top
    std::unordered_map<const Node*, Rect> clip;  // clip applying to each node's own box

    void build(Node& root) {
        clips(root, Rect{}, Rect{}, Rect{});
        paintContext(root);
    }

private:
    struct Zero {
        Node* node;
        bool context;
        std::vector<Node*> flow;
    };
    struct Layers {
        std::vector<Node*> negative, positive;
        std::deque<Zero> zero;
    };

    static Rect contentClip(const Node& n, const Rect& own) {
        if (!n.computed().clipsContent()) return own;
        const ScrollRect a = ScrollBars::clientArea(n);
        Rect r{a.x, a.y, a.x + a.width, a.y + a.height};
        // An axis left visible is opened to infinity, so this node adds no limit there, while the
        // limits already in `own` stay.
        if (n.computed().overflowX == Overflow::Visible) { r.left = -INFINITY; r.right = INFINITY; }
        if (n.computed().overflowY == Overflow::Visible) { r.top = -INFINITY; r.bottom = INFINITY; }
        return own.intersect(r);
    }

    // `flowClip`: what clips in-flow children; `absClip`: the nearest positioned
    // ancestor's content clip; `fixedClip`: the nearest transformed ancestor's.
    void clips(const Node& n, Rect own, Rect absClip, Rect fixedClip) {
        clip[&n] = own;
        Rect content = contentClip(n, own);
        const ComputedStyle& s = n.computed();
        // An absolute child escapes the clips of ancestors that are neither positioned nor
        // transformed, so a static parent with clipped overflow doesn't cut it off.
        Rect childAbs = s.isPositioned() || s.hasTransform ? content : absClip;
        Rect childFixed = s.hasTransform ? content : fixedClip;
        for (const auto& c : n.children()) {
            const ComputedStyle& cs = c->computed();
            Rect r = cs.position == Position::Absolute ? childAbs : cs.position == Position::Fixed ? childFixed : content;
            clips(*c, r, childAbs, childFixed);
        }
    }

    void walk(const Node& node, Layers& layers, std::vector<Node*>& flow) {
        for (Node* c : paintChildren(node)) {
            const ComputedStyle& s = c->computed();
            if (s.makesStackingContext()) {
                int z = zOf(*c);
                if (z < 0) layers.negative.push_back(c);
                else if (z > 0) layers.positive.push_back(c);
                else layers.zero.push_back({c, true, {}});
            } else if (s.isPositioned()) {
                // Entered before the subtree is walked, so positioned descendants that land in
                // layer zero come later and paint above it. Its in-flow descendants get a list of
                // their own, painted directly after it.
                layers.zero.push_back({c, false, {}});
                std::size_t index = layers.zero.size() - 1;
                std::vector<Node*> own;
                walk(*c, layers, own);
                layers.zero[index].flow = std::move(own);
            } else {
                flow.push_back(c);
                walk(*c, layers, flow);
            }
        }
    }

    // Emits the context itself, then negative z, in-flow nodes, layer zero in tree order and
    // positive z. Children at z 2, -1 and 0 plus one in flow come out as -1, in flow, 0, 2. A
    // nested context is emitted whole by the recursion, so no outside node comes between its
    // nodes.
    void paintContext(Node& context) {
        order.push_back(&context);
        Layers layers;
        std::vector<Node*> flow;
        walk(context, layers, flow);
        auto byZ = [](const Node* a, const Node* b) { return zOf(*a) < zOf(*b); };
        std::stable_sort(layers.negative.begin(), layers.negative.end(), byZ);
        std::stable_sort(layers.positive.begin(), layers.positive.end(), byZ);
        for (Node* n : layers.negative) paintContext(*n);
        order.insert(order.end(), flow.begin(), flow.end());
        for (auto& z : layers.zero) {
            if (z.context) { paintContext(*z.node); continue; }
            order.push_back(z.node);
            order.insert(order.end(), z.flow.begin(), z.flow.end());
        }
        for (Node* n : layers.positive) paintContext(*n);
    }
};

}  // namespace

std::vector<Node*> HitTester::hitAll(Node& root, float x, float y) {
    std::vector<Node*> out;
    if (root.box().hidden) return out;
    PaintOrder paint;
    paint.build(root);
    for (auto it = paint.order.rbegin(); it != paint.order.rend(); ++it) {
        Node* n = *it;
        const ComputedStyle& s = n->computed();
        if (s.pointerEvents == PointerEvents::None || s.visibility != Visibility::Visible) continue;
        const LayoutBox& b = n->box();
        Rect box{b.pageX, b.pageY, b.pageX + b.width, b.pageY + b.height};
        if (box.contains(x, y) && paint.clip[n].contains(x, y)) out.push_back(n);
    }
    return out;
}

Node* HitTester::hit(Node& root, float x, float y) {
    auto all = hitAll(root, x, y);
    return all.empty() ? nullptr : all.front();
}

}  // namespace platform::ui
