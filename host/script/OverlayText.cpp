#include "host/script/OverlayText.h"

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace host::script {
namespace {

using platform::ui::Node;

struct Search {
    std::string_view text;
    float viewportWidth, viewportHeight;
    Node* best = nullptr;
    Node* exact = nullptr;  // a node whose whole shown text is the search
};

bool outside(const platform::ui::LayoutBox& box, const Search& search) {
    return box.pageX >= search.viewportWidth || box.pageY >= search.viewportHeight || box.pageX + box.width <= 0 ||
           box.pageY + box.height <= 0;
}

bool seen(const Node& node, float opacity, const Search& search) {
    const auto& box = node.box();
    return opacity > 0.01f && box.width > 0 && box.height > 0 && !outside(box, search);
}

struct Subtree {
    std::string text;    // shown text, own first
    bool found = false;  // a node in it holds the search
    bool exact = false;  // a node in it shows exactly the search
};

// Post-order, so a descendant wins over its ancestors and a later branch over an earlier one.
Subtree walk(Node& node, float opacity, Search& search) {
    Subtree out;
    // A sized box off the page hides its text; a box of no size may still hold shown runs.
    const auto& box = node.box();
    if (box.hidden || (box.width > 0 && box.height > 0 && outside(box, search))) return out;
    opacity *= node.computed().opacity;
    if (opacity > 0.01f && node.computed().visibility == platform::ui::Visibility::Visible) out.text = node.text();
    for (const auto& child : node.children()) {
        Subtree sub = walk(*child, opacity, search);
        out.text += sub.text;
        out.found = out.found || sub.found;
        out.exact = out.exact || sub.exact;
    }
    if (out.text.find(search.text) == std::string::npos || !seen(node, opacity, search)) return out;
    if (!out.found) search.best = &node;
    if (!out.exact && out.text == search.text) search.exact = &node;
    out.found = true;
    out.exact = out.exact || out.text == search.text;
    return out;
}

void collect(const Node& node, float opacity, std::vector<std::string>& out, std::size_t most) {
    if (node.box().hidden || out.size() >= most) return;
    opacity *= node.computed().opacity;
    if (!node.text().empty() && opacity > 0.01f && node.computed().visibility == platform::ui::Visibility::Visible)
        out.push_back(node.text());
    for (const auto& child : node.children()) collect(*child, opacity, out, most);
}

bool related(const Node* hit, const Node* target) {
    for (const Node* n = hit; n; n = n->parent())
        if (n == target) return true;
    for (const Node* n = target->parent(); n; n = n->parent())
        if (n == hit) return true;
    return false;
}

}  // namespace

std::optional<OverlayText::Match> OverlayText::find(platform::ui::Document& document, std::string_view text) {
    if (text.empty()) return std::nullopt;
    Search search{text, document.options().viewportWidth, document.options().viewportHeight};
    walk(document.root(), 1.f, search);
    Node* node = search.exact ? search.exact : search.best;
    if (!node) return std::nullopt;
    const auto& box = node->box();
    return Match{node, box.pageX + box.width / 2, box.pageY + box.height / 2};
}

bool OverlayText::reachable(platform::ui::Document& document, const Match& match) {
    const Node* hit = document.nodeAt(match.x, match.y);
    return hit && related(hit, match.node);
}

std::vector<std::string> OverlayText::shownTexts(platform::ui::Document& document, std::size_t most) {
    std::vector<std::string> out;
    collect(document.root(), 1.f, out, most);
    return out;
}

}  // namespace host::script
