/*
 * Remembers the hovered node and its ancestors as weak pointers, innermost first, and on a move
 * compares the old chain with the new: nodes in both hear no leave or enter. States and the stored
 * chain change before the first event, so listeners see the finished hover.
 */
#include "platform/ui/events/HoverTracker.h"

#include <algorithm>

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/events/EventPath.h"
#include "platform/ui/events/NodeRoles.h"

namespace platform::ui {
namespace {

using Path = std::vector<std::shared_ptr<Node>>;

bool contains(const Path& path, const Node* node) {
    return std::any_of(path.begin(), path.end(), [&](const auto& p) { return p.get() == node; });
}

void send(Node& node, EventType type, Node* related, const Event& base) {
    if (!node.document()) return;  // removed meanwhile: pages send nothing to it
    Event e = base;
    e.type = type;
    e.relatedTarget = related;
    // The copy starts with clean flags, whatever base carries, so one hover event cannot stop
    // another.
    e.defaultPrevented = e.propagationStopped = false;
    EventPath::dispatch(node, e);
}

}  // namespace

Node* HoverTracker::hovered() const {
    if (chain_.empty()) return nullptr;
    return chain_.front().lock().get();
}

void HoverTracker::moveTo(Node* target, const Event& base) {
    Path old;
    // Strong pointers hold the old nodes until the last event is sent.
    for (const auto& w : chain_)
        if (auto n = w.lock()) old.push_back(std::move(n));
    Node* front = chain_.empty() ? nullptr : chain_.front().lock().get();
    // After a removal even an equal front goes on, since it is only an ancestor that moved up.
    if (!targetGone_ && front == target) return;
    // A removed target gets no mouseout, and what is left of its chain is no target.
    Node* oldTarget = targetGone_ ? nullptr : front;
    targetGone_ = false;

    Path next = target ? EventPath::chain(*target) : Path{};
    chain_.assign(next.begin(), next.end());
    for (const auto& n : old)
        if (!contains(next, n.get())) n->setState(Node::kHover, false);
    for (const auto& n : next) n->setState(Node::kHover, true);

    if (oldTarget) send(*oldTarget, EventType::PointerOut, target, base);
    // Leaves run from the inside out, enters from the outside in. Between two items of one list,
    // the list hears neither.
    for (const auto& n : old)
        if (!contains(next, n.get())) send(*n, EventType::PointerLeave, target, base);
    if (target) send(*target, EventType::PointerOver, oldTarget, base);
    for (auto it = next.rbegin(); it != next.rend(); ++it)
        if (!contains(old, it->get())) send(**it, EventType::PointerEnter, oldTarget, base);
}

bool HoverTracker::dropRemoved(const Document& document) {
    bool dropped = false;
    for (std::size_t i = 0; i < chain_.size(); ++i) {
        auto n = chain_[i].lock();
        if (n && NodeRoles::inDocument(*n, document)) continue;
        dropped = true;
        // Erasing the target puts its parent at the front; without this flag, moveTo would take
        // the parent for the old target.
        if (i == 0) targetGone_ = true;
        if (n) n->setState(Node::kHover, false);
    }
    if (dropped) {
        // What stays in the document keeps the hover until the pointer's next hit test.
        std::erase_if(chain_, [&](const auto& w) {
            auto n = w.lock();
            return !n || !NodeRoles::inDocument(*n, document);
        });
    }
    return dropped;
}

}  // namespace platform::ui
