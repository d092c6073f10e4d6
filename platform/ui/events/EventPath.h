#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Event.h"

namespace platform::ui {

class Node;

// Delivers one event along its path: the target, then (for bubbling types)
// each ancestor up to the root, until a listener stops propagation. The path
// is fixed and held by shared pointers before the first listener runs, so a
// listener may remove any node, its own included, and every node of the path
// still gets the event, as pages do.
class EventPath {
public:
    // The owning pointer of a node that is attached to a document (its parent's
    // or the document's); null for a node outside any document tree.
    static std::shared_ptr<Node> shared(Node& node);
    // The node and its ancestors, innermost first. In a detached subtree the
    // top node is not held (its owner is outside the tree): the caller keeps it.
    static std::vector<std::shared_ptr<Node>> chain(Node& node);

    // Sets target and currentTarget; returns false when a listener prevented
    // the default action. Detached nodes get events too, as pages send them.
    static bool dispatch(Node& target, Event& event);
    // The same along a chain made beforehand (innermost first).
    static bool dispatch(const std::vector<std::shared_ptr<Node>>& path, Event& event);
};

}  // namespace platform::ui
