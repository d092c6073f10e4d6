/*
 * Holds one element's data and tree links and marks what must be computed again when they change.
 * Style marks spread down to the descendants, while layout marks climb to the root and empty the
 * cached results on the way. Inserting a child first detaches it from its old parent, so a node
 * sits in one child list at a time. Events walk the listeners by increasing id, which keeps the
 * walk valid while listeners change the list.
 */
#include "platform/ui/Node.h"

#include <algorithm>

#include "platform/ui/LayoutCache.h"

namespace platform::ui {

Node::Node(std::string tag) : tag_(std::move(tag)) {}

Node::~Node() {
    // Children may live on through other shared owners, and their parent link would then dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::setId(std::string id) {
    id_ = std::move(id);
    markStyleDirty();
}

bool Node::hasClass(std::string_view name) const {
    return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

void Node::addClass(std::string_view name) {
    if (name.empty() || hasClass(name)) return;
    classes_.emplace_back(name);
    markStyleDirty();
}

void Node::removeClass(std::string_view name) {
    auto it = std::find(classes_.begin(), classes_.end(), name);
    if (it == classes_.end()) return;
    classes_.erase(it);
    markStyleDirty();
}

void Node::setStyle(std::string_view property, std::string_view value) {
    auto it = std::find_if(inlineStyle_.begin(), inlineStyle_.end(), [&](const auto& p) { return p.first == property; });
    if (it != inlineStyle_.end()) {
        // Skips only when the same value is already last. With margin-left then margin set,
        // setting margin-left again must move it behind margin, or the shorthand would go on
        // overriding it.
        if (!value.empty() && it->second == value && it + 1 == inlineStyle_.end()) return;
        inlineStyle_.erase(it);
    }
    if (!value.empty()) inlineStyle_.emplace_back(property, value);
    markStyleDirty();
}

const std::string* Node::style(std::string_view property) const {
    for (const auto& [k, v] : inlineStyle_)
        if (k == property) return &v;
    return nullptr;
}

void Node::setAttribute(std::string_view name, std::string_view value) {
    for (auto& [k, v] : attributes_)
        if (k == name) {
            if (v == value) return;
            v = value;
            markStyleDirty();
            if (name == "src") markLayoutDirty();  // another picture, maybe another natural size
            return;
        }
    attributes_.emplace_back(name, value);
    markStyleDirty();
    if (name == "src") markLayoutDirty();
}

void Node::removeAttribute(std::string_view name) {
    auto it = std::find_if(attributes_.begin(), attributes_.end(), [&](const auto& p) { return p.first == name; });
    if (it == attributes_.end()) return;
    attributes_.erase(it);
    markStyleDirty();
}

const std::string* Node::attribute(std::string_view name) const {
    for (const auto& [k, v] : attributes_)
        if (k == name) return &v;
    return nullptr;
}

void Node::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    markStyleDirty();
    markLayoutDirty();
}

void Node::appendChild(std::shared_ptr<Node> child) { insertChild(children_.size(), std::move(child)); }

void Node::insertChild(std::size_t index, std::shared_ptr<Node> child) {
    if (!child || child.get() == this) return;
    // Costs one step per ancestor. A cycle would make the walks to the root endless.
    for (Node* a = parent_; a; a = a->parent_)
        if (a == child.get()) return;  // would make a cycle
    // `child` is moved into the list below; this copy still reaches the node for the steps after
    // that.
    auto keep = child;
    if (child->parent_) child->parent_->removeChild(child.get());
    // Clamped after the detach, which may have shortened this very list: moving the first of 3
    // children to index 3 leaves 2, so the index becomes 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    // Set before the marks, because the layout mark climbs through parent_ and must reach the new
    // ancestors.
    keep->parent_ = this;
    keep->markStyleDirty();
    keep->markLayoutDirty();
}

void Node::removeChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // May destroy the child when the list held the last reference, so the raw pointer is not used
    // afterwards.
    children_.erase(it);
    markLayoutDirty();
}

void Node::removeAllChildren() {
    for (auto& c : children_) c->parent_ = nullptr;
    children_.clear();
    markLayoutDirty();
}

void Node::remove() {
    if (parent_) parent_->removeChild(this);
}

Document* Node::document() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Only a root carries the document, so a detached subtree answers with its top node's pointer,
    // which is null by default.
    return n->rootDocument_;
}

void Node::setState(State flag, bool on) {
    unsigned next = on ? (state_ | flag) : (state_ & ~unsigned(flag));
    if (next == state_) return;
    state_ = next;
    markStyleDirty();
}

void Node::setScroll(float left, float top) {
    // With 0 as the first argument NaN also ends as 0, since the comparison is false.
    scrollX_ = std::max(0.f, left);
    scrollY_ = std::max(0.f, top);
    markLayoutDirty();
}

void Node::markStyleDirty() {
    styleDirty_ = true;
    // A dirty child is skipped on the rule that its whole subtree is dirty too. Code that clears
    // the flag must keep to that, or descendants miss the mark.
    for (auto& c : children_)
        if (!c->styleDirty_) c->markStyleDirty();
}

void Node::markLayoutDirty() {
    // Does not stop at an ancestor that is already dirty, so no cache on the path keeps a result
    // based on the old content.
    for (Node* n = this; n; n = n->parent_) {
        n->layoutDirty_ = true;
        if (n->cache_) n->cache_->clear();
    }
}

namespace {
// Shared by all nodes and raised before use, so ids start at 1 and grow in the order added.
ListenerId nextListenerId = 0;
}

ListenerId Node::addEventListener(EventType type, EventListener listener) {
    listeners_.push_back({++nextListenerId, type, std::move(listener)});
    return listeners_.back().id;
}

void Node::removeEventListener(ListenerId id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Node::removeEventListeners(EventType type) {
    std::erase_if(listeners_, [type](const Listener& l) { return l.type == type; });
}

bool Node::hasEventListeners(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Listener& l) { return l.type == type; });
}

void Node::handleEvent(Event& event) {
    // Ids, not iterators: listeners may add or remove listeners while running.
    ListenerId last = nextListenerId;
    ListenerId done = 0;
    for (;;) {
        // Searches from the start each time, as the list may have changed. Ids ascend in it, so
        // the first match is the next in order; `last` shuts out listeners added meanwhile. The
        // node itself must survive each call.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
            return l.id > done && l.id <= last && l.type == event.type;
        });
        if (it == listeners_.end()) return;
        done = it->id;
        EventListener run = it->run;  // the listener may remove itself
        run(event);
    }
}

}  // namespace platform::ui
