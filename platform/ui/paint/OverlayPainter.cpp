/*
 * Keeps one layer per visited node and updates the scene in two stages. update() walks the
 * document, lets each layer that is not hidden compare itself with its node, and notes whether the
 * structure or stacking may have changed. Only then does reorder() drop unused layers and rebuild
 * the tree under the root from the stacking order. The record of the previous walk, visits_, is
 * what reveals structural changes.
 */
#include "platform/ui/paint/OverlayPainter.h"

#include "platform/gfx/scene/GlyphTextures.h"
#include "platform/gfx/text/GlyphAtlas.h"
#include "platform/gfx/text/TextShaper.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace platform::ui::paint {

OverlayPainter::OverlayPainter(Document& document, ImageStore& images, TextureCache::Fetch fetch)
    : document_(document), textures_(images, std::move(fetch)), root_(gfx::Container::create()) {}

OverlayPainter::~OverlayPainter() {
    // A layer owns its group and the group holds the layer as a child; unless this cycle is
    // broken, neither is freed.
    for (auto& [node, layer] : layers_) layer->releaseGroup();
}

NodeLayer& OverlayPainter::layerFor(const Node& node) {
    auto& slot = layers_[&node];
    if (!slot) slot = std::make_shared<NodeLayer>();
    return *slot;
}

void OverlayPainter::update() {
    gfx::GlyphTextures& glyphs = gfx::GlyphTextures::shared();
    text::TextShaper& shaper = text::TextShaper::shared();
    PaintResources res{textures_, shadows_, shaper, glyphs};
    // Read before painting, so if the atlas is cleared during this walk, the next update sees
    // another number and repaints text that was placed earlier.
    const std::uint32_t images = textures_.store().generation(), atlas = glyphs.atlas().generation(),
                        fonts = shaper.fonts().generation();
    res.imagesChanged = images != imagesSeen_;
    res.glyphsChanged = atlas != atlasSeen_ || fonts != fontsSeen_;
    imagesSeen_ = images;
    atlasSeen_ = atlas;
    fontsSeen_ = fonts;
    resources_ = &res;
    stats_ = {};
    index_ = 0;
    structureChanged_ = false;
    ++mark_;
    visit(document_.root(), {}, {});
    // Fewer nodes than last time: the leftover tail holds pointers to nodes no longer visited and
    // is cut off.
    if (index_ != visits_.size()) {
        structureChanged_ = true;
        visits_.resize(index_);
    }
    // It points at a local of this call and must not outlive it.
    resources_ = nullptr;
    if (structureChanged_) reorder();
}

// Walks the document in tree order, carrying the clips that apply, as hit testing does.
void OverlayPainter::visit(const Node& node, const PageRect& own, const ClipScope& scope) {
    const bool hidden = node.box().hidden;
    NodeLayer* layer = nullptr;
    // A match at the same place in the walk reuses the layer without a map lookup. An inserted or
    // removed node shifts the later entries, which then mismatch.
    if (index_ < visits_.size() && visits_[index_].node == &node && visits_[index_].children == node.children().size() &&
        visits_[index_].hidden == hidden) {
        layer = visits_[index_].layer;
    } else {
        structureChanged_ = true;
        layer = &layerFor(node);
        const Visit v{&node, node.children().size(), hidden, layer};
        if (index_ < visits_.size()) visits_[index_] = v;
        else visits_.push_back(v);
    }
    ++index_;
    layer->seen = mark_;
    // The mark is set before this return, so a hidden node keeps its layer. Its descendants are
    // not visited and lose theirs in the next reorder().
    if (hidden) return;
    if (layer->sync(node, own, *resources_)) structureChanged_ = true;
    if (layer->lastRepainted()) ++stats_.repainted;
    const ClipScope inner = scope.below(node, own);
    for (const auto& c : node.children()) visit(*c, inner.of(*c), inner);
}

void OverlayPainter::reorder() {
    stats_.reordered = true;
    // Layers of nodes no longer in the document go, with their GPU pictures.
    for (auto it = layers_.begin(); it != layers_.end();) {
        // Removed nodes may be gone already, so their pointers serve only as keys and are not
        // followed.
        if (it->second->seen != mark_) {
            it->second->removeFromParent();
            it->second->releaseGroup();
            it = layers_.erase(it);
        } else {
            ++it;
        }
    }
    stacking_.build(document_.root(), order_);
    root_->removeChildren();
    groups_.clear();
    groups_.push_back(root_.get());
    scrollers_.clear();
    for (const StackingOrder::Item& item : order_) {
        NodeLayer& layer = layerFor(*item.node);
        switch (item.kind) {
            case StackingOrder::Item::Kind::Open: {
                const auto& group = layer.group();
                // Members from an earlier order may still be attached, so the group is filled from
                // empty.
                group->removeChildren();
                groups_.back()->addChild(group);
                groups_.push_back(group.get());
                break;
            }
            case StackingOrder::Item::Kind::Paint:
                // Bars of scrollers that this node lies outside go in first, so they end up
                // beneath it.
                placeScrollBars(item.node);
                groups_.back()->addChild(layers_[item.node]);
                if (layer.scrollBars()) scrollers_.push_back({item.node, groups_.back(), groups_.size()});
                break;
            case StackingOrder::Item::Kind::Close:
                // Has to run before the pop, while the stack size still equals the depth stored
                // for this group's scrollers.
                placeScrollBars(nullptr);
                groups_.pop_back();
                break;
        }
    }
    placeScrollBars(nullptr);
}

// A scroller's bars go above its content: after the last node painted inside
// it in its own group, i.e. when painting reaches a node outside it or the group ends.
void OverlayPainter::placeScrollBars(const Node* next) {
    auto inside = [](const Node* n, const Node* scroller) {
        for (; n; n = n->parent())
            if (n == scroller) return true;
        return false;
    };
    while (!scrollers_.empty()) {
        const Scroller& s = scrollers_.back();
        // At a close with two groups open, a scroller stored at depth 2 is finished, while one at
        // depth 1 waits. Inner scrollers lie on top of the stack, so their bars are placed before
        // the outer ones.
        const bool groupEnds = next == nullptr && s.depth >= groups_.size();
        const bool leftIt = next != nullptr && !inside(next, s.node);
        if (!groupEnds && !leftIt) break;
        if (auto bars = layers_[s.node]->scrollBars()) s.group->addChild(bars);
        scrollers_.pop_back();
    }
}

}  // namespace platform::ui::paint
