#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Event.h"

namespace platform::ui {

class Document;
class Node;

// The hovered node and its ancestors (all :hover, as in CSS). Moving the hover
// sends mouseout and mouseleave to what is left, then mouseover and
// mouseenter to what is entered, with relatedTarget set both ways. Nodes are
// held weakly: the tracker keeps nothing alive.
class HoverTracker {
public:
    // `target` null: nothing hovered. `base` gives position, buttons and modifiers.
    void moveTo(Node* target, const Event& base);
    Node* hovered() const;
    // Nodes that left the document lose the hover silently; true when one did.
    bool dropRemoved(const Document& document);

private:
    std::vector<std::weak_ptr<Node>> chain_;  // innermost first
    bool targetGone_ = false;                 // the innermost was dropped
};

}  // namespace platform::ui
