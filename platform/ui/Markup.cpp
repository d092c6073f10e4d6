/*
 * Scans a formatted text once from left to right and builds a list of top nodes with their
 * subtrees. Plain characters and decoded entities gather in a pending buffer, which becomes a leaf
 * when a known tag arrives or the text ends. The readers report how many characters they used;
 * when one refuses, the scan takes a single character as text and goes on. Nesting is a stack of
 * raw pointers to nodes already attached, so nothing is left to join at the end.
 */
#include "platform/ui/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "platform/ui/Color.h"
#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters for UTF-8 bytes above 127: as negative chars they would be undefined input
    // for tolower.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

struct Tag {
    std::string name;  // lower case
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::size_t length = 0;  // characters from '<' to '>' inclusive

    // The first of duplicate attributes wins. The pointer refers into this tag and must not
    // outlive it.
    const std::string* attribute(std::string_view n) const {
        for (const auto& [k, v] : attributes)
            if (k == n) return &v;
        return nullptr;
    }
};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Reads the tag starting at s[0] == '<'; nullopt when it is not a well-formed tag.
std::optional<Tag> readTag(std::string_view s) {
    Tag tag;
    std::size_t i = 1;
    if (i < s.size() && s[i] == '/') { tag.closing = true; ++i; }
    const std::size_t nameStart = i;
    while (i < s.size() && isNameChar(s[i])) ++i;
    // "a < b" ends here, because a space follows the '<', and so it stays text.
    if (i == nameStart) return std::nullopt;
    tag.name = lower(s.substr(nameStart, i - nameStart));
    for (;;) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i >= s.size()) return std::nullopt;
        if (s[i] == '>') break;
        // Steps onto the '>' so that both exits of the loop leave i there: for "<br/>" i is 4 and
        // the length 5.
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>') { ++i; break; }
        const std::size_t attrStart = i;
        while (i < s.size() && isNameChar(s[i])) ++i;
        if (i == attrStart) return std::nullopt;
        std::string name = lower(s.substr(attrStart, i - attrStart)), value;
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        if (i < s.size() && s[i] == '=') {
            ++i;
            while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            if (i >= s.size()) return std::nullopt;
            if (s[i] == '"' || s[i] == '\'') {
                // Only the same quote ends the value, so a '>' or the other kind of quote inside
                // it does not end the tag.
                const std::size_t end = s.find(s[i], i + 1);
                if (end == std::string_view::npos) return std::nullopt;
                value = std::string(s.substr(i + 1, end - i - 1));
                i = end + 1;
            } else {
                const std::size_t start = i;
                while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != '>') ++i;
                value = std::string(s.substr(start, i - start));
            }
        }
        tag.attributes.emplace_back(std::move(name), std::move(value));
    }
    tag.length = i + 1;
    return tag;
}

// Decodes the entity at s[0] == '&' into out; returns the characters used, 0 when unknown.
std::size_t readEntity(std::string_view s, std::string& out) {
    // Names must match in case and include the semicolon. The scan moves past the whole entity, so
    // "&amp;lt;" gives the text "&lt;" and is not decoded twice.
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"},
        {"&nbsp;", "\xC2\xA0"}};
    for (const auto& [name, text] : kEntities)
        if (s.substr(0, name.size()) == name) {
            out += text;
            return name.size();
        }
    return 0;
}

void applySpanStyle(Node& node, std::string_view declarations) {
    while (!declarations.empty()) {
        const std::size_t end = std::min(declarations.find(';'), declarations.size());
        std::string_view decl = declarations.substr(0, end);
        // Without a ';' end equals the size, and the min keeps remove_prefix within the view while
        // emptying it, which ends the loop.
        declarations.remove_prefix(std::min(end + 1, declarations.size()));
        const std::size_t colon = decl.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string property = lower(trim(decl.substr(0, colon)));
        const std::string_view value = trim(decl.substr(colon + 1));
        if (value.empty()) continue;
        if (property == "opacity") {
            float v = 0;
            const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            // The number must use up the whole value: "0.5x" is dropped, while "1.5" is clamped to
            // 1.
            if (ec == std::errc() && p == value.data() + value.size())
                node.setStyle("opacity", std::to_string(std::clamp(v, 0.f, 1.f)));
        } else if (property == "font-size") {
            node.setStyle("font-size", value);
        }
    }
}

class Builder {
public:
    std::vector<std::shared_ptr<Node>> run(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            if (s[i] == '<') {
                // A refused tag falls through to the last line of the loop: its '<' becomes text
                // and the rest is scanned again, character by character.
                if (auto tag = readTag(s.substr(i)); tag && handle(*tag)) {
                    i += tag->length;
                    continue;
                }
            } else if (s[i] == '&') {
                if (std::size_t n = readEntity(s.substr(i), text_)) {
                    i += n;
                    continue;
                }
            }
            text_ += s[i++];
        }
        flush();
        return std::move(top_);
    }

private:
    // False when the tag is not one of ours: it is then shown as text.
    bool handle(const Tag& tag) {
        // Tested before the flush, so that an unknown tag does not split the surrounding text into
        // two leaves.
        if (tag.name != "br" && tag.name != "font" && tag.name != "span") return false;
        // Earlier text must be attached before the stack changes, or it would land inside the new
        // node or outside the closed one.
        flush();
        if (tag.closing) {
            close(tag.name);
            return true;
        }
        auto node = Node::create(tag.name);
        if (tag.name == "font") {
            if (const std::string* c = tag.attribute("color"); c && Color::parse(trim(*c))) node->setStyle("color", trim(*c));
        } else if (tag.name == "span") {
            if (const std::string* st = tag.attribute("style")) applySpanStyle(*node, *st);
        }
        append(node);
        // Pushed after append, which would otherwise make the node its own parent. A "br" is not
        // pushed, so it gets no children and "</br>" closes nothing.
        if (tag.name != "br") open_.push_back(node.get());
        return true;
    }

    void close(const std::string& name) {
        auto it = std::find_if(open_.rbegin(), open_.rend(), [&](Node* n) { return n->tag() == name; });
        // Closes the innermost match and whatever was opened inside it: with font and span open,
        // "</font>" ends both. next(it).base() is the forward iterator to the element that `it`
        // denotes.
        if (it != open_.rend()) open_.erase(std::next(it).base(), open_.end());
    }

    void flush() {
        if (text_.empty()) return;
        auto leaf = Node::create("span");
        leaf->setText(std::move(text_));
        // A moved-from string has an unspecified value, so it is emptied before new text is
        // gathered.
        text_.clear();
        append(std::move(leaf));
    }

    void append(std::shared_ptr<Node> node) {
        if (open_.empty()) top_.push_back(std::move(node));
        else open_.back()->appendChild(std::move(node));
    }

    std::vector<std::shared_ptr<Node>> top_;
    // Not owning: the nodes are kept alive by top_ or by their parents.
    std::vector<Node*> open_;
    std::string text_;
};

}  // namespace

std::vector<std::shared_ptr<Node>> Markup::parse(std::string_view markup) { return Builder().run(markup); }

}  // namespace platform::ui
