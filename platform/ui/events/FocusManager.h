#pragma once

#include <memory>
#include <vector>

namespace platform::ui {

class Document;
class Node;

// The one node of a document that has the keyboard focus (none: the page has
// it). A change sends blur to the node left, then focus to the node entered,
// each with the other as relatedTarget, and moves the :focus state.
class FocusManager {
public:
    explicit FocusManager(Document& document) : document_(document) {}

    Node* focused() const;
    // False (and no change) when the node cannot take the focus. The scrolling
    // nodes around it scroll the least that shows it, as pages do.
    bool focus(Node& node);
    void blur();
    // Tab order: positive tabindex ascending, then the rest in document order;
    // wraps around. True when the focus moved.
    bool tab(bool backwards);
    // A focused node that left the document loses the focus without events (it
    // may be gone for good); one disabled or no longer shown is blurred.
    void validate();

private:
    void collectTabbable(Node& node, std::vector<Node*>& out) const;
    static void scrollIntoView(const Node& node);

    Document& document_;
    std::weak_ptr<Node> focused_;
    unsigned changes_ = 0;  // detects a focus change made by a blur listener
};

}  // namespace platform::ui
