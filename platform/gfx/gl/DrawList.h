#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::gfx {

class Container;
class DrawSink;

// What a tree draws, flattened in drawing order, so that a frame whose tree kept
// its structure walks one array instead of the tree. Structural changes (see
// Container::structureVersion) rebuild it, during the next draw; value changes
// need nothing, since each entry points at its node and reads it as it draws.
// A node with filters, a mask, a clip or a space of its own is one entry for its
// whole subtree, drawn by the renderer's walk. Holds nodes without owning them:
// the tree keeps them alive, and any destruction counts as a structural change.
// Owned by the renderer; main thread only.
class DrawList {
public:
    // drawSubtree draws one node and its subtree as the renderer's walk does.
    explicit DrawList(std::function<void(const Container&)> drawSubtree);

    // Draws root's tree into sink, from the list when the tree's structure is
    // unchanged since it was built, rebuilding the list while drawing otherwise.
    void draw(const Container& root, DrawSink& sink);

    // Whether the last draw rebuilt the list, and its length (for tests and benchmarks).
    bool rebuilt() const { return rebuilt_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        const Container* node;
        bool subtree;
    };
    void record(const Container& node, DrawSink& sink);
    void drawEntry(const Entry& entry, DrawSink& sink) const;

    std::function<void(const Container&)> drawSubtree_;
    std::vector<Entry> entries_;
    const Container* root_ = nullptr;
    std::uint64_t version_ = 0;
    bool rebuilt_ = false;
};

}  // namespace platform::gfx
