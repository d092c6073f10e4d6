/*
 * Checks how text on a page is found, judged visible and judged reachable by the pointer. The
 * fixture places boxes in a document, its `find` lays the page out and searches it, and a match
 * holds the node and its centre in page pixels. That match can then be passed to `reachable`,
 * which tells whether something covers the point. Code that bypasses the helper has to update the
 * document itself after changing styles.
 */
#include <gtest/gtest.h>

#include "host/script/OverlayText.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

using host::script::OverlayText;
using platform::ui::Node;

namespace {

// A 800 x 600 page with absolutely placed boxes, as screens place their windows.
class OverlayTextTest : public ::testing::Test {
protected:
    OverlayTextTest() : doc(measurer, platform::ui::DocumentOptions{.viewportWidth = 800, .viewportHeight = 600}) {}

    // Positions count from the parent box, so the offsets of nested boxes add up.
    std::shared_ptr<Node> box(Node& parent, float left, float top, float width, float height, std::string text = "") {
        auto node = Node::create();
        node->setStyle("position", "absolute");
        node->setStyle("left", std::to_string(left) + "px");
        node->setStyle("top", std::to_string(top) + "px");
        node->setStyle("width", std::to_string(width) + "px");
        node->setStyle("height", std::to_string(height) + "px");
        node->setText(std::move(text));
        parent.appendChild(node);
        return node;
    }

    // Updates the layout first, so a search sees the styles and nodes changed since the last one.
    std::optional<OverlayText::Match> find(std::string_view text) {
        doc.update();
        return OverlayText::find(doc, text);
    }

    // Declared before `doc`, which is constructed from it: members are built in this order and
    // destroyed in reverse.
    platform::ui::FixedTextMeasurer measurer;
    platform::ui::Document doc;
};

}  // namespace

TEST_F(OverlayTextTest, FindsTheDeepestShownNodeAndItsCentreInPagePixels) {
    auto window = box(doc.root(), 100, 50, 300, 200);
    auto button = box(*window, 20, 40, 100, 30, "Log in");
    const auto match = find("Log");
    ASSERT_TRUE(match);
    // The window also contains "Log" through its child, but the deepest node wins.
    EXPECT_EQ(match->node, button.get());
    // Window left 100, button left 20 and half the width of 100 give x = 170; in the same way y =
    // 50 + 40 + 15 = 105.
    EXPECT_FLOAT_EQ(match->x, 100 + 20 + 50);
    EXPECT_FLOAT_EQ(match->y, 50 + 40 + 15);
    EXPECT_FALSE(find("Sign up"));
}

TEST_F(OverlayTextTest, PrefersANodeShowingExactlyTheText) {
    auto button = box(doc.root(), 0, 0, 100, 30, "Confirm");
    auto field = box(doc.root(), 0, 40, 200, 30, "Confirm the password");
    ASSERT_TRUE(find("Confirm"));
    // Both boxes contain "Confirm" at the same depth, and the exact text decides. "Confirm the"
    // occurs only in the field, so a partial match is enough there.
    EXPECT_EQ(find("Confirm")->node, button.get());
    EXPECT_EQ(find("Confirm the")->node, field.get());
}

TEST_F(OverlayTextTest, JoinsTextSpreadOverChildren) {
    auto line = box(doc.root(), 0, 0, 400, 40);
    box(*line, 0, 0, 10, 20, "[");
    box(*line, 10, 0, 60, 20, "rat42");
    box(*line, 70, 0, 10, 20, "]");
    // No child holds the whole string, so it is found only in the parent, where the texts of the
    // children are joined in order with nothing between them.
    const auto match = find("[rat42]");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->node, line.get());
}

TEST_F(OverlayTextTest, IgnoresWhatThePlayerCannotSee) {
    struct Case {
        const char* what;
        const char* property;
        const char* value;
        bool onParent;
    };
    // `onParent` shows that hiding a parent hides the text inside it. The moved cases lie wholly
    // outside the 800 x 600 page: with left at -500 the text spans x from -490 to -340, and a top
    // of 900 is below the bottom edge.
    const Case cases[] = {
        {"display none", "display", "none", false},
        {"parent display none", "display", "none", true},
        {"visibility hidden", "visibility", "hidden", false},
        {"parent transparent", "opacity", "0", true},
        {"off screen", "left", "-500px", false},
        {"below the window", "top", "900px", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one page, so a box left from an earlier case would still show "Welcome
        // back" and be found.
        doc.root().removeAllChildren();
        auto parent = box(doc.root(), 10, 10, 200, 100);
        auto text = box(*parent, 0, 0, 150, 30, "Welcome back");
        (c.onParent ? parent : text)->setStyle(c.property, c.value);
        EXPECT_FALSE(find("Welcome"));
        (c.onParent ? parent : text)->setStyle(c.property, "");
        // Finding the text once the style is removed shows that this style alone had hidden it.
        EXPECT_TRUE(find("Welcome"));
    }
}

TEST_F(OverlayTextTest, ReachableOnlyWhenNothingCoversTheCentre) {
    auto button = box(doc.root(), 100, 100, 100, 40, "Confirm");
    const auto match = find("Confirm");
    ASSERT_TRUE(match);
    EXPECT_TRUE(OverlayText::reachable(doc, *match));

    // The earlier match stays usable because the button does not move; only what lies above it
    // changes.
    auto cover = box(doc.root(), 0, 0, 800, 600);
    cover->setStyle("z-index", "100");
    doc.update();
    EXPECT_FALSE(OverlayText::reachable(doc, *match));

    // A layer the pointer passes through does not cover.
    cover->setStyle("pointer-events", "none");
    doc.update();
    EXPECT_TRUE(OverlayText::reachable(doc, *match));
}

TEST_F(OverlayTextTest, ListsShownTextsForFailureReports) {
    box(doc.root(), 0, 0, 100, 20, "Name");
    box(doc.root(), 0, 30, 100, 20, "Password")->setStyle("display", "none");
    box(doc.root(), 0, 60, 100, 20, "Log in");
    doc.update();
    // Texts come in page order, without the hidden one.
    EXPECT_EQ(OverlayText::shownTexts(doc), (std::vector<std::string>{"Name", "Log in"}));
}
