/*
 * Checks that Document::update() on a tree that has already been laid out gives right boxes after
 * an edit, a hide and show, or a viewport change. The first test runs each edit on two equal
 * trees, one laid out before the edit and one only after it, and compares them node by node. The
 * other two lay out a tree, change it, update again and compare with saved boxes or worked-out
 * sizes. Edits show in box() only after the next update(), so each check follows one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

namespace platform::ui {
namespace {

// The hover rule sets opacity alone, so the hover case below must leave all the boxes as they
// were.
constexpr const char* kSheet =
    "* { margin: 0; padding: 0; border: 0 solid; }"
    "div { display: flex; flex-direction: column; }"
    ".row { flex-direction: row; padding: 2px; } .cell { flex: 1 1 0; min-width: 1em; } .cell:hover { opacity: 0.5; }";

// A few rows of cells with text; `edit` may change the tree before the first layout.
std::shared_ptr<Node> build(std::vector<Node*>& cells) {
    // The tree owns the nodes and `cells` holds plain pointers, valid only while the tree lives.
    // They are stored row by row at index r * 3 + c, so cells[4] is the second cell of the second
    // row.
    auto window = Node::create();
    window->setStyle("width", "400px");
    for (int r = 0; r < 4; ++r) {
        auto row = Node::create();
        row->addClass("row");
        for (int c = 0; c < 3; ++c) {
            auto cell = Node::create();
            cell->addClass("cell");
            cell->setText("cell " + std::to_string(r * 3 + c) + " text");
            cells.push_back(cell.get());
            row->appendChild(cell);
        }
        window->appendChild(row);
    }
    return window;
}

// Parent first, then children in order, so two trees of the same shape put matching nodes at the
// same index.
void collect(const Node& n, std::vector<const Node*>& out) {
    out.push_back(&n);
    for (const auto& c : n.children()) collect(*c, out);
}

// Changing a laid-out tree and updating gives what a fresh layout of the final tree gives.
TEST(IncrementalLayout, MatchesAFreshLayoutAfterEachChange) {
    // The edit takes the cell list as a parameter so that the same function can be run on both
    // trees.
    struct Change {
        const char* name;
        std::function<void(std::vector<Node*>&)> apply;
    };
    // The move case goes from cells[0] up to its row, up to the window and down to row 3, then
    // appends row 0's first child there, leaving rows of 2, 3, 3 and 4 cells.
    const Change changes[] = {
        {"grow one cell", [](auto& cells) { cells[4]->setStyle("flex-grow", "3"); }},
        {"longer text", [](auto& cells) { cells[7]->setText("a much longer text than before that wraps"); }},
        {"hide a cell", [](auto& cells) { cells[1]->setStyle("display", "none"); }},
        {"move a cell", [](auto& cells) { cells[0]->parent()->parent()->children()[3]->appendChild(cells[0]->parent()->children()[0]); }},
        {"class change", [](auto& cells) { cells[5]->removeClass("cell"); }},
        {"hover repaints only", [](auto& cells) { cells[2]->setState(Node::kHover, true); }},
    };
    FixedTextMeasurer measurer;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        std::vector<Node*> cellsA, cellsB;
        Document incremental(measurer, DocumentOptions{500.f, 400.f, 20.f, 0.f});
        incremental.addStyleSheet(StyleSheet::parse(kSheet));
        incremental.root().appendChild(build(cellsA));
        incremental.update();
        change.apply(cellsA);
        incremental.update();

        Document fresh(measurer, DocumentOptions{500.f, 400.f, 20.f, 0.f});
        fresh.addStyleSheet(StyleSheet::parse(kSheet));
        fresh.root().appendChild(build(cellsB));
        // No update has run on this document yet, so its only layout sees the final tree.
        change.apply(cellsB);
        fresh.update();

        std::vector<const Node*> a, b;
        collect(incremental.root(), a);
        collect(fresh.root(), b);
        // Fatal, because the loop indexes both lists with the same i.
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            // Exact comparison, with no tolerance: both routes must end in the same floats.
            EXPECT_EQ(a[i]->box().pageX, b[i]->box().pageX);
            EXPECT_EQ(a[i]->box().pageY, b[i]->box().pageY);
            EXPECT_EQ(a[i]->box().width, b[i]->box().width);
            EXPECT_EQ(a[i]->box().height, b[i]->box().height);
        }
    }
}

// display: none wipes a subtree's boxes; shown again, it gets them back even
// where nothing else changed and every size below it was cached.
TEST(IncrementalLayout, ASubtreeShownAgainGetsItsBoxesBack) {
    FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{500.f, 400.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet));
    std::vector<Node*> cells;
    doc.root().appendChild(build(cells));
    doc.update();
    Node& row = *cells[3]->parent();
    std::vector<const Node*> nodes;
    collect(row, nodes);
    std::vector<LayoutBox> before;
    // LayoutBox values are copied here, since the updates below rewrite the boxes inside the
    // nodes.
    for (const Node* n : nodes) before.push_back(n->box());

    row.setStyle("display", "none");
    doc.update();
    // Only the row got display: none, yet its cell must report hidden too.
    EXPECT_TRUE(cells[3]->box().hidden);
    row.setStyle("display", "flex");
    doc.update();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(nodes[i]->box().hidden);
        EXPECT_EQ(nodes[i]->box().pageX, before[i].pageX);
        EXPECT_EQ(nodes[i]->box().pageY, before[i].pageY);
        EXPECT_EQ(nodes[i]->box().width, before[i].width);
        EXPECT_EQ(nodes[i]->box().height, before[i].height);
    }
}

TEST(IncrementalLayout, ViewportChangesReachVwUnits) {
    FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{500.f, 400.f, 20.f, 0.f});
    auto n = Node::create();
    n->setStyle("width", "50vw");
    n->setStyle("height", "10vh");
    doc.root().appendChild(n);
    doc.update();
    // 50vw of 500 is 250. After setViewport no style is touched, so the resize alone must bring
    // 500 (half of 1000) and 80 (a tenth of 800).
    EXPECT_EQ(n->box().width, 250.f);
    doc.setViewport(1000.f, 800.f);
    doc.update();
    EXPECT_EQ(n->box().width, 500.f);
    EXPECT_EQ(n->box().height, 80.f);
}

}  // namespace
}  // namespace platform::ui
