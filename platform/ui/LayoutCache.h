/*
 * Remembers sizes already computed for a node, so that a layout call with equal inputs can skip
 * the work. Measuring results share a ring of eight while the Layout-mode result has its own slot,
 * and the input's mode picks which of the two is searched or written.
 */
#pragma once

#include <array>

#include "platform/ui/LayoutTypes.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// A few recent measure results of one node, keyed by their inputs. A node
// whose layout is dirty has its cache cleared.
struct Node::LayoutCache {
    struct Entry {
        LayoutInput input;
        Size result;
        bool used = false;
    };
    std::array<Entry, 8> entries;
    unsigned next = 0;
    Entry lastLayout;  // the last Layout-mode call

    // Undefined sizes are NaN, which never equals itself; without the first test such inputs would
    // always miss.
    static bool same(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }
    static bool same(const LayoutInput& a, const LayoutInput& b) {
        return same(a.known.width, b.known.width) && same(a.known.height, b.known.height) &&
               same(a.parentSize.width, b.parentSize.width) && same(a.parentSize.height, b.parentSize.height) &&
               a.available.width == b.available.width && a.available.height == b.available.height &&
               a.indefiniteHeight == b.indefiniteHeight;
    }
    const Size* find(const LayoutInput& in) const {
        if (in.mode == LayoutMode::Layout)
            return lastLayout.used && same(lastLayout.input, in) ? &lastLayout.result : nullptr;
        for (const auto& e : entries)
            if (e.used && same(e.input, in)) return &e.result;
        return nullptr;
    }
    void store(const LayoutInput& in, Size result) {
        if (in.mode == LayoutMode::Layout) { lastLayout = {in, result, true}; return; }
        entries[next] = {in, result, true};
        // After slot 7 the index returns to 0, so a ninth result replaces the oldest.
        next = (next + 1) % entries.size();
    }
    void clear() {
        for (auto& e : entries) e.used = false;
        lastLayout.used = false;
    }
};

}  // namespace platform::ui
