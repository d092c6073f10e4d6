#include "platform/gfx/gl/DrawList.h"

#include "platform/gfx/scene/Container.h"

namespace platform::gfx {

DrawList::DrawList(std::function<void(const Container&)> drawSubtree) : drawSubtree_(std::move(drawSubtree)) {}

void DrawList::draw(const Container& root, DrawSink& sink) {
    rebuilt_ = &root != root_ || Container::structureVersion() != version_ || entries_.empty();
    if (!rebuilt_) {
        for (const Entry& e : entries_) drawEntry(e, sink);
        return;
    }
    // The vector keeps its room: a rebuild of a tree of the same size allocates nothing.
    entries_.clear();
    root_ = &root;
    version_ = Container::structureVersion();
    record(root, sink);
}

// Prunes only on what the structure decides; a node with no alpha or out of view
// is kept, since that may change without a rebuild.
void DrawList::record(const Container& node, DrawSink& sink) {
    if (!node.visible() || !node.renderable() || node.isMask()) return;
    const bool plain = node.filters().empty() && !node.mask() && !node.clipRect() &&
                       node.space() == Container::Space::Parent;
    entries_.push_back({&node, !plain});
    drawEntry(entries_.back(), sink);
    if (!plain) return;
    for (const auto& child : node.children()) record(*child, sink);
}

void DrawList::drawEntry(const Entry& e, DrawSink& sink) const {
    if (e.subtree) drawSubtree_(*e.node);
    else if (e.node->worldAlpha() > 0 && !e.node->culled()) e.node->draw(sink);
}

}  // namespace platform::gfx
