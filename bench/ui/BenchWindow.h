#pragma once

#include <memory>
#include <string>

#include "platform/ui/Node.h"

// The benchmarks' window: 1 window + 200 rows x (1 row + 3 cells x (cell +
// label + icon)) = 2,001 elements, styled by each benchmark's own sheet.
// *changed, when given, is the middle cell of row changedRow.
inline std::shared_ptr<platform::ui::Node> buildBenchWindow(int changedRow = -1, platform::ui::Node** changed = nullptr) {
    using platform::ui::Node;
    auto window = Node::create();
    window->addClass("window");
    for (int r = 0; r < 200; ++r) {
        auto row = Node::create();
        row->addClass("row");
        for (int c = 0; c < 3; ++c) {
            auto cell = Node::create();
            cell->addClass("cell");
            auto icon = Node::create();
            icon->addClass("icon");
            auto label = Node::create("span");
            label->addClass("label");
            label->setText("Item " + std::to_string(r) + " of the list, column " + std::to_string(c));
            cell->appendChild(icon);
            cell->appendChild(label);
            row->appendChild(cell);
        }
        if (r == changedRow && changed) *changed = row->children()[1].get();
        window->appendChild(row);
    }
    return window;
}
