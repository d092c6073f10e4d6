#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gfx/scene/Container.h"
#include "platform/ui/ClipScope.h"
#include "platform/ui/StackingOrder.h"
#include "platform/ui/paint/NodeLayer.h"
#include "platform/ui/paint/ShadowCache.h"
#include "platform/ui/paint/TextureCache.h"

namespace platform::ui {
class Document;
class ImageStore;
class Node;
}  // namespace platform::ui

namespace platform::ui::paint {

// Paints an overlay document through the scene-graph renderer. The document
// is mirrored into a retained display list: one layer per painted node (see
// NodeLayer), flattened in CSS painting order, with a group per stacking
// context for opacity and filters. update() compares every node with what was
// painted: a structure or stacking change rebuilds the order (reusing the
// layers), a value change repaints that node's layer only, a move only moves
// it, and a frame with no change touches nothing and allocates nothing.
// Add root() to the stage above the scene so it draws in the same frame.
// Main thread only; the document and the store must outlive the painter.
class OverlayPainter {
public:
    OverlayPainter(Document& document, ImageStore& images, TextureCache::Fetch fetch);
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    const std::shared_ptr<gfx::Container>& root() const { return root_; }
    // Call after Document::update(), before the renderer draws.
    void update();
    // Shows a texture drawn elsewhere (a live render) in nodes that use the address.
    void showTexture(const std::string& address, gfx::Texture texture) { textures_.show(address, std::move(texture)); }

    // What the last update() did, for tests and measurements.
    struct Stats {
        bool reordered = false;
        int repainted = 0;
    };
    const Stats& lastStats() const { return stats_; }

private:
    struct Visit {
        const Node* node;
        std::size_t children;
        bool hidden;
        NodeLayer* layer;
    };
    void visit(const Node& node, const PageRect& own, const ClipScope& scope);
    NodeLayer& layerFor(const Node& node);
    void reorder();
    void placeScrollBars(const Node* next);

    Document& document_;
    TextureCache textures_;
    ShadowCache shadows_;
    std::shared_ptr<gfx::Container> root_;
    std::unordered_map<const Node*, std::shared_ptr<NodeLayer>> layers_;
    std::vector<Visit> visits_;
    std::size_t index_ = 0;
    bool structureChanged_ = false;
    std::uint32_t mark_ = 0, imagesSeen_ = ~0u, atlasSeen_ = ~0u, fontsSeen_ = ~0u;
    PaintResources* resources_ = nullptr;
    StackingOrder stacking_;
    std::vector<StackingOrder::Item> order_;
    std::vector<gfx::Container*> groups_;
    struct Scroller {
        const Node* node;
        gfx::Container* group;
        std::size_t depth;  // groups_ size when it was painted
    };
    std::vector<Scroller> scrollers_;
    Stats stats_;
};

}  // namespace platform::ui::paint
