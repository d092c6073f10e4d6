/*
 * Parses selector text left to right into compounds and the combinators between them, adding up
 * specificity on the way, and matches right to left, from the node itself up through its
 * ancestors. Parsing is all or nothing: one unsupported piece rejects the whole selector. Matching
 * ignores the placeholder flag, so callers have to check it separately.
 */
#include "platform/ui/Selector.h"

#include <cctype>

#include "platform/ui/Node.h"
#include "platform/ui/ValueParser.h"

namespace platform::ui {
namespace {

// Bytes above 0x7F count as name characters, which lets UTF-8 names through. The cast matters
// because isalnum is undefined for negative values.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || (c & 0x80); }

std::string readName(std::string_view s, std::size_t& i) {
    std::size_t start = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    return std::string(s.substr(start, i - start));
}

std::optional<unsigned> pseudoClass(std::string_view name) {
    if (name == "hover") return Node::kHover;
    if (name == "active") return Node::kActive;
    // All three focus forms test the same flag on the node.
    if (name == "focus" || name == "focus-visible" || name == "focus-within") return Node::kFocus;
    if (name == "disabled") return Node::kDisabled;
    return std::nullopt;
}

}  // namespace

std::optional<Selector> Selector::parse(std::string_view text) {
    Selector sel;
    text = value::trim(text);
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    // The first compound never uses this value, since a combinator is stored only once a compound
    // precedes it.
    Combinator pending = Combinator::Descendant;
    while (i < text.size()) {
        if (sel.placeholder_) return std::nullopt;  // nothing may follow a pseudo-element
        Compound c;
        bool any = false;
        if (text[i] == '*') { c.tag = "*"; ++i; any = true; }
        else if (isNameChar(text[i])) { c.tag = value::lower(readName(text, i)); ++sel.specificity_.c; any = true; }
        // Simple selectors may come in any order after the tag. "#menu li.item:hover" ends with
        // specificity a = 1, b = 2, c = 1; "*" adds nothing.
        while (i < text.size() && (text[i] == '.' || text[i] == '#' || text[i] == ':')) {
            char kind = text[i++];
            if (kind == ':' && i < text.size() && text[i] == ':') {
                ++i;
                if (value::lower(readName(text, i)) != "placeholder") return std::nullopt;
                sel.placeholder_ = true;
                ++sel.specificity_.c;
                any = true;
                continue;
            }
            std::string name = readName(text, i);
            if (name.empty()) return std::nullopt;
            if (kind == '.') { c.classes.push_back(name); ++sel.specificity_.b; }
            else if (kind == '#') { if (!c.id.empty()) return std::nullopt; c.id = name; ++sel.specificity_.a; }
            else {
                auto flag = pseudoClass(value::lower(name));
                if (!flag) return std::nullopt;
                c.states |= *flag;
                ++sel.specificity_.b;
            }
            any = true;
        }
        if (!any) return std::nullopt;
        // Keeps combinators_ one shorter than compounds_: entry i joins compounds i and i + 1,
        // which matchesFrom relies on.
        if (!sel.compounds_.empty()) sel.combinators_.push_back(pending);
        sel.compounds_.push_back(std::move(c));
        bool space = false;
        // Spaces are skipped before looking for '>', so "a > b" and "a>b" parse alike and a space
        // counts as a combinator only when no '>' follows.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) { ++i; space = true; }
        if (i >= text.size()) break;
        if (text[i] == '>') {
            ++i;
            while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
            pending = Combinator::Child;
        } else if (space) {
            pending = Combinator::Descendant;
        } else {
            return std::nullopt;  // +, ~, [attr] and the like are not supported
        }
        // Rejects a dangling combinator such as "a >".
        if (i >= text.size()) return std::nullopt;
    }
    return sel;
}

bool Selector::matchesCompound(const Compound& c, const Node& node) {
    // Tags compare without regard to case; ids compare exactly.
    if (!c.tag.empty() && c.tag != "*" && !value::equalsIgnoreCase(c.tag, node.tag())) return false;
    if (!c.id.empty() && c.id != node.id()) return false;
    for (const auto& cls : c.classes)
        if (!node.hasClass(cls)) return false;
    // All required flags must be set, extra ones on the node do no harm, and a mask of 0 passes.
    return (node.state() & c.states) == c.states;
}

// Needs at least one compound, or the index wraps around; a successful parse guarantees that.
bool Selector::matches(const Node& node) const { return matchesFrom(node, compounds_.size() - 1); }

bool Selector::matchesFrom(const Node& node, std::size_t index) const {
    if (!matchesCompound(compounds_[index], node)) return false;
    if (index == 0) return true;
    Combinator comb = combinators_[index - 1];
    for (const Node* a = node.parent(); a; a = a->parent()) {
        // A failure further left does not end the search. For ".a > .b .c", if the nearest .b is
        // not a child of .a, a higher .b is tried.
        if (matchesFrom(*a, index - 1)) return true;
        // A child combinator allows just the direct parent, so the walk ends after one step.
        if (comb == Combinator::Child) return false;
    }
    return false;
}

}  // namespace platform::ui
