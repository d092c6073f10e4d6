/*
 * Finds the owning pointers of a node and its ancestors, then calls each node's handler in that
 * fixed order, passing one shared Event whose flags decide when to stop.
 */
#include "platform/ui/events/EventPath.h"

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace platform::ui {

std::shared_ptr<Node> EventPath::shared(Node& node) {
    if (Node* parent = node.parent()) {
        // A node does not know its owner, so the parent's children are searched for it; the cost
        // grows with the number of siblings.
        for (const auto& c : parent->children())
            if (c.get() == &node) return c;
        return nullptr;
    }
    Document* doc = node.document();
    return doc && doc->rootPtr().get() == &node ? doc->rootPtr() : nullptr;
}

std::vector<std::shared_ptr<Node>> EventPath::chain(Node& node) {
    std::vector<std::shared_ptr<Node>> out;
    for (Node* n = &node; n; n = n->parent()) {
        auto strong = shared(*n);
        // Not owning: a detached top node lives as long as its holder keeps it.
        if (!strong) strong = std::shared_ptr<Node>(std::shared_ptr<Node>{}, n);
        out.push_back(std::move(strong));
    }
    return out;
}

bool EventPath::dispatch(Node& target, Event& event) { return dispatch(chain(target), event); }

bool EventPath::dispatch(const std::vector<std::shared_ptr<Node>>& path, Event& event) {
    if (path.empty()) return true;
    event.target = path.front().get();
    const bool bubbles = eventBubbles(event.type);
    for (const auto& node : path) {
        event.currentTarget = node.get();
        node->handleEvent(event);
        // A type that does not bubble ends after the target. Stopping propagation does not prevent
        // the default action: the result depends on defaultPrevented alone.
        if (event.propagationStopped || !bubbles) break;
    }
    event.currentTarget = nullptr;
    return !event.defaultPrevented;
}

}  // namespace platform::ui
