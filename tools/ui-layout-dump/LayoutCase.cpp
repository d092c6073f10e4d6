/*
 * Turns a parsed JSON layout case into a styled node tree, then reports the computed layout as
 * JSON. Reading comes first and is strict: fromJson checks the input and copies it into options,
 * probes and a plain tree of NodeSpec values, so bad input throws CaseError before a Node exists.
 * build then creates real nodes from that tree under the document root. report must come after
 * build, because it lays out the document and reads its boxes and hit results.
 */
#include "LayoutCase.h"

#include <cmath>
#include <fmt/format.h>

namespace tools::layout_dump {

using nlohmann::ordered_json;
using platform::ui::Node;

namespace {

// Bounds the recursion in readNode. makeNode walks the tree that readNode accepted, so the limit
// holds there too. The root has depth 0, so depth 512 still passes and 513 throws.
constexpr int kMaxDepth = 512;

float number(const ordered_json& j, const std::string& path) {
    if (!j.is_number()) throw CaseError(fmt::format("{}: expected a number", path));
    double v = j.get<double>();
    if (!std::isfinite(v)) throw CaseError(fmt::format("{}: expected a finite number", path));
    return static_cast<float>(v);
}

// Null means the key is absent. A key holding JSON null gives a non-null pointer, so it fails the
// caller's type check instead of counting as absent. The pointer refers into `j` and is valid only
// while `j` lives unchanged.
const ordered_json* member(const ordered_json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Rounds to two decimals, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13. An
// input of -0.001 rounds to -0.0, which equals 0.0 and is replaced by it.
double rounded(float v) {
    double r = std::round(double(v) * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

// Collects in document order, parents before children. A node without an id is skipped, but its
// descendants are still visited.
void collectIds(Node& node, std::vector<Node*>& out) {
    if (!node.id().empty()) out.push_back(&node);
    for (const auto& c : node.children()) collectIds(*c, out);
}

}  // namespace

const char* LayoutCase::pageStyleSheet() {
    return "* { margin: 0; padding: 0; border: 0 solid; box-sizing: content-box; }\n"
           "body { display: flex; flex-direction: column; position: relative; overflow: hidden;"
           " width: 100vw; height: 100vh; }\n"
           "div { display: flex; flex-direction: column; }\n";
}

LayoutCase LayoutCase::fromJson(const ordered_json& json) {
    if (!json.is_object()) throw CaseError("the case must be a JSON object");
    LayoutCase c;
    if (const auto* vp = member(json, "viewport")) {
        if (!vp->is_object()) throw CaseError("viewport: expected an object");
        if (const auto* w = member(*vp, "width")) c.options.viewportWidth = number(*w, "viewport.width");
        if (const auto* h = member(*vp, "height")) c.options.viewportHeight = number(*h, "viewport.height");
        // Checked after both reads, so a size left out is tested with its default. Zero is allowed
        // here, unlike for rootFontSize.
        if (c.options.viewportWidth < 0 || c.options.viewportHeight < 0) throw CaseError("viewport: sizes must not be negative");
    }
    if (const auto* r = member(json, "rootFontSize")) {
        c.options.rootFontSize = number(*r, "rootFontSize");
        if (c.options.rootFontSize <= 0) throw CaseError("rootFontSize: must be positive");
    }
    if (const auto* s = member(json, "scrollbarWidth")) {
        c.options.scrollbarWidth = number(*s, "scrollbarWidth");
        if (c.options.scrollbarWidth < 0) throw CaseError("scrollbarWidth: must not be negative");
    }
    if (const auto* p = member(json, "probes")) {
        if (!p->is_array()) throw CaseError("probes: expected an array");
        for (std::size_t i = 0; i < p->size(); ++i) {
            const auto& pt = (*p)[i];
            std::string path = fmt::format("probes[{}]", i);
            if (!pt.is_array() || pt.size() != 2) throw CaseError(path + ": expected [x, y]");
            c.probes.emplace_back(number(pt[0], path + "[0]"), number(pt[1], path + "[1]"));
        }
    }
    // The only required key; the others keep their defaults when absent.
    const auto* root = member(json, "root");
    if (!root) throw CaseError("root: missing");
    c.root_ = readNode(*root, "root", 0);
    return c;
}

LayoutCase::NodeSpec LayoutCase::readNode(const ordered_json& j, const std::string& path, int depth) {
    if (depth > kMaxDepth) throw CaseError(fmt::format("{}: nested too deeply", path));
    if (!j.is_object()) throw CaseError(fmt::format("{}: expected an object", path));
    NodeSpec described;
    if (const auto* id = member(j, "id")) {
        if (!id->is_string()) throw CaseError(path + ".id: expected a string");
        described.id = id->get<std::string>();
    }
    if (const auto* text = member(j, "text")) {
        if (!text->is_string()) throw CaseError(path + ".text: expected a string");
        described.text = text->get<std::string>();
    }
    if (const auto* style = member(j, "style")) {
        if (!style->is_object()) throw CaseError(path + ".style: expected an object");
        // Declarations stay in the order of the JSON file, and makeNode applies them in that
        // order.
        for (const auto& [k, v] : style->items()) {
            if (!v.is_string()) throw CaseError(fmt::format("{}.style.{}: expected a string", path, k));
            described.style.emplace_back(k, v.get<std::string>());
        }
    }
    if (const auto* children = member(j, "children")) {
        if (!children->is_array()) throw CaseError(path + ".children: expected an array");
        // Paths grow with each level, as in "root.children[0].children[2]", so an error names the
        // exact node.
        for (std::size_t i = 0; i < children->size(); ++i)
            described.children.push_back(readNode((*children)[i], fmt::format("{}.children[{}]", path, i), depth + 1));
    }
    return described;
}

std::shared_ptr<Node> LayoutCase::makeNode(const NodeSpec& described) {
    auto node = Node::create("div");
    if (!described.id.empty()) node->setId(described.id);
    for (const auto& [k, v] : described.style) node->setStyle(k, v);
    node->setText(described.text);
    for (const auto& c : described.children) node->appendChild(makeNode(c));
    return node;
}

// Leaves root_ untouched and creates new nodes, so a second call on the same document appends a
// second tree.
void LayoutCase::build(platform::ui::Document& doc) const {
    doc.addStyleSheet(platform::ui::StyleSheet::parse(pageStyleSheet(), "page"));
    doc.root().appendChild(makeNode(root_));
}

ordered_json LayoutCase::report(platform::ui::Document& doc, const std::vector<std::pair<float, float>>& probes) {
    // Layout must be current before boxes are read or probes are tested.
    doc.update();
    std::vector<Node*> nodes;
    // Starting at the root's children keeps the page body itself out of the report.
    for (const auto& c : doc.root().children()) collectIds(*c, nodes);
    ordered_json boxes = ordered_json::object(), scroll = ordered_json::object(), hits = ordered_json::array();
    for (Node* n : nodes) {
        const auto& b = n->box();
        // Ids are the keys, so with duplicate ids the later node's box replaces the earlier one.
        boxes[n->id()] = {{"x", rounded(b.pageX)}, {"y", rounded(b.pageY)}, {"width", rounded(b.width)}, {"height", rounded(b.height)}};
        if (n->computed().clipsContent())
            scroll[n->id()] = {{"scrollWidth", std::round(b.scrollWidth)}, {"scrollHeight", std::round(b.scrollHeight)},
                               {"clientWidth", std::round(b.clientWidth)}, {"clientHeight", std::round(b.clientHeight)}};
    }
    for (const auto& [x, y] : probes) {
        ordered_json ids = ordered_json::array();
        for (Node* n : doc.nodesAt(x, y))
            if (n != &doc.root() && !n->id().empty()) ids.push_back(n->id());
        // Every probe gets an entry, in input order, with an empty id list when no node with an id
        // is hit.
        hits.push_back({{"at", {x, y}}, {"ids", ids}});
    }
    return {{"boxes", boxes}, {"scroll", scroll}, {"hits", hits}};
}

}  // namespace tools::layout_dump
