/*
 * Answers questions about a node from its tag, attributes, state bits, box and computed style,
 * keeping nothing between calls. The answers build on one another: tabbable narrows focusable,
 * takesKeys widens editsText, and cursor falls back on editsText to resolve "auto".
 */
#include "platform/ui/events/NodeRoles.h"

#include <array>
#include <charconv>
#include <string_view>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

bool isControl(const Node& n) {
    const std::string& t = n.tag();
    return t == "input" || t == "select" || t == "button" || t == "textarea";
}

// A missing attribute reads as "text". Only A to Z are lowered, by hand and so independent of the
// locale: "PASSWORD" matches "password".
std::string inputType(const Node& n) {
    const std::string* type = n.attribute("type");
    std::string out = type ? *type : "text";
    for (char& c : out) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

bool textInput(const Node& n) {
    if (n.tag() != "input") return false;
    static constexpr std::array<std::string_view, 8> kText = {"text", "password", "email", "search", "number",
                                                              "url", "tel", ""};
    const std::string type = inputType(n);
    for (auto t : kText)
        if (type == t) return true;
    return false;
}

}  // namespace

bool NodeRoles::inDocument(const Node& node, const Document& document) { return node.document() == &document; }

bool NodeRoles::contentEditable(const Node& node) {
    const std::string* v = node.attribute("contenteditable");
    return v && *v != "false";
}

std::optional<int> NodeRoles::tabIndex(const Node& node) {
    const std::string* v = node.attribute("tabindex");
    if (!v) return std::nullopt;
    int out = 0;
    const char* end = v->data() + v->size();
    auto [ptr, ec] = std::from_chars(v->data(), end, out);
    // from_chars stops at the first character it can't use, so "3px" leaves ptr short of the end
    // and is refused whole; ec covers text without digits and overflow.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return out;
}

bool NodeRoles::focusable(const Node& node) {
    // The optional is tested for presence, not value: tabindex 0 and -1 both pass here, and
    // tabbable is what turns the negative ones away.
    if (!isControl(node) && !contentEditable(node) && !tabIndex(node)) return false;
    if (isControl(node) && (node.state() & Node::kDisabled)) return false;
    if (node.tag() == "input" && inputType(node) == "hidden") return false;
    return !node.box().hidden && node.computed().visibility == Visibility::Visible;
}

bool NodeRoles::tabbable(const Node& node) {
    auto index = tabIndex(node);
    return focusable(node) && (!index || *index >= 0);
}

bool NodeRoles::takesKeys(const Node& node) {
    return editsText(node) || node.tag() == "select";
}

bool NodeRoles::editsText(const Node& node) {
    // Tested before readonly, which therefore has no effect on a contenteditable node. For the
    // other fields the mere presence of readonly counts, whatever its value.
    if (contentEditable(node)) return true;
    if (node.attribute("readonly")) return false;
    return textInput(node) || node.tag() == "textarea";
}

bool NodeRoles::disabledControl(const Node& node) { return isControl(node) && (node.state() & Node::kDisabled); }

std::string NodeRoles::cursor(const Node& node) {
    const std::string& c = node.computed().cursor;
    if (c != "auto") return c;
    return editsText(node) ? "text" : "default";
}

}  // namespace platform::ui
