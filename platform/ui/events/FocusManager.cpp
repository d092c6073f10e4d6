/*
 * Keeps one weak reference to the focused node and changes it in a fixed order: the old node loses
 * state and reference, hears Blur, and only then does the new one get state, scrolling and Focus.
 * Listeners run in the middle and may change the focus themselves, so every change raises a
 * counter that focus compares afterwards. Tab order is gathered afresh from the tree on each call,
 * so nothing has to be kept in step with it.
 */
#include "platform/ui/events/FocusManager.h"

#include <algorithm>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/events/EventPath.h"
#include "platform/ui/events/NodeRoles.h"

namespace platform::ui {
namespace {

void send(Node& node, EventType type, Node* related) {
    Event e;
    e.type = type;
    e.relatedTarget = related;
    EventPath::dispatch(node, e);
}

}  // namespace

Node* FocusManager::focused() const { return focused_.lock().get(); }

bool FocusManager::focus(Node& node) {
    document_.update();  // a node made just now has no box yet
    if (!NodeRoles::inDocument(node, document_) || !NodeRoles::focusable(node)) return false;
    auto old = focused_.lock();
    if (old.get() == &node) return true;
    // Owns the node while blur listeners run, as they may remove it.
    auto keep = EventPath::shared(node);
    const unsigned change = ++changes_;
    focused_.reset();
    if (old) {
        old->setState(Node::kFocus, false);
        if (NodeRoles::inDocument(*old, document_)) send(*old, EventType::Blur, &node);
        // A blur listener moved the focus elsewhere or removed the node: that wins.
        if (change != changes_) return focused() == &node;
        if (!NodeRoles::inDocument(node, document_)) return false;
    }
    node.setState(Node::kFocus, true);
    focused_ = keep;
    scrollIntoView(node);
    send(node, EventType::Focus, old.get());
    return true;
}

namespace {

// How far a view starting at `start` of length `length` must move to show
// [from, to): nothing when shown, else to the nearer edge.
float reveal(float from, float to, float start, float length) {
    if (from < start) return from - start;
    // The smaller shift wins, so a node longer than the view shows its start. For a view from 100
    // to 300, a node from 280 to 320 moves by 20, and one from 150 to 450 by 50, not 150.
    if (to > start + length) return std::min(from - start, to - (start + length));
    return 0.f;
}

}  // namespace

void FocusManager::scrollIntoView(const Node& node) {
    const LayoutBox& b = node.box();
    float shiftX = 0.f, shiftY = 0.f;  // how far the scrolling so far moved the node
    for (Node* a = node.parent(); a; a = a->parent()) {
        if (!a->computed().isScrollContainer() || a->box().hidden) continue;
        const LayoutBox& v = a->box();
        const float left = b.pageX - shiftX, top = b.pageY - shiftY;
        float dx = reveal(left, left + b.width, v.pageX + v.border[kLeft], v.clientWidth);
        float dy = reveal(top, top + b.height, v.pageY + v.border[kTop], v.clientHeight);
        // The clamped position may fall short of the wish, so only the scrolling really done is
        // added to the shift that outer containers reckon with.
        const float x = std::clamp(a->scrollLeft() + dx, 0.f, ScrollBars::maxScroll(*a, ScrollAxis::Horizontal));
        const float y = std::clamp(a->scrollTop() + dy, 0.f, ScrollBars::maxScroll(*a, ScrollAxis::Vertical));
        shiftX += x - a->scrollLeft();
        shiftY += y - a->scrollTop();
        if (x != a->scrollLeft() || y != a->scrollTop()) a->setScroll(x, y);
    }
}

void FocusManager::blur() {
    auto old = focused_.lock();
    focused_.reset();
    // Counted even when nothing was focused, so a blur made inside a blur listener cancels the
    // focus call around it.
    ++changes_;
    if (!old) return;
    old->setState(Node::kFocus, false);
    if (NodeRoles::inDocument(*old, document_)) send(*old, EventType::Blur, nullptr);
}

void FocusManager::collectTabbable(Node& node, std::vector<Node*>& out) const {
    // A hidden box drops its whole subtree from the order.
    if (node.box().hidden) return;
    if (NodeRoles::tabbable(node)) out.push_back(&node);
    for (const auto& c : node.children()) collectTabbable(*c, out);
}

bool FocusManager::tab(bool backwards) {
    document_.update();
    std::vector<Node*> order;
    collectTabbable(document_.root(), order);
    if (order.empty()) return false;
    auto positive = [](Node* n) { return NodeRoles::tabIndex(*n).value_or(0) > 0; };
    // The sort must be stable: nodes without a positive index compare equal and so keep document
    // order.
    std::stable_sort(order.begin(), order.end(), [&](Node* a, Node* b) {
        if (positive(a) != positive(b)) return positive(a);
        return positive(a) && *NodeRoles::tabIndex(*a) < *NodeRoles::tabIndex(*b);
    });
    Node* current = focused();
    auto it = std::find(order.begin(), order.end(), current);
    std::ptrdiff_t n = std::ssize(order), i = it - order.begin();
    // Adding n keeps the remainder from going negative: of three nodes, going back from 0 gives
    // (-1 + 3) % 3 = 2. If the focus is outside the order, Tab starts at the first node, or
    // backwards at the last.
    std::ptrdiff_t next = it == order.end() ? (backwards ? n - 1 : 0) : ((backwards ? i - 1 : i + 1) + n) % n;
    Node* target = order[std::size_t(next)];
    // A sole node that already has the focus returns false, so the key counts as unused here.
    return target != current && focus(*target);
}

void FocusManager::validate() {
    auto node = focused_.lock();
    if (!node) return;
    if (!NodeRoles::inDocument(*node, document_)) {
        node->setState(Node::kFocus, false);
        focused_.reset();
        ++changes_;
    } else if (!NodeRoles::focusable(*node)) {
        blur();
    }
}

}  // namespace platform::ui
