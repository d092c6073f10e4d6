#pragma once

#include <deque>
#include <vector>

namespace platform::ui {

class Node;

// The CSS painting order of a document, bottom to top. The painter draws in
// this order and hit testing walks it backwards, so both agree on what is on top:
// stacking contexts by z-index (negative ones below the in-flow boxes),
// positioned boxes with z-index auto above in-flow ones, later siblings above
// earlier ones, flex items by `order`. Each stacking context is an Open ...
// Close group whose first Paint is the context's own box, so that opacity and
// filters can apply to the group as a whole.
class StackingOrder {
public:
    struct Item {
        enum class Kind : unsigned char { Open, Paint, Close } kind;
        Node* node;
    };

    // Replaces `out` with the order of root's visible subtree.
    void build(Node& root, std::vector<Item>& out);

private:
    struct Zero {
        Node* node;
        bool context;
        std::vector<Node*> flow;
    };
    struct Layers {
        std::vector<Node*> negative, positive;
        std::deque<Zero> zero;
    };
    void walk(const Node& node, Layers& layers, std::vector<Node*>& flow);
    void context(Node& node);
    static std::vector<Node*> children(const Node& node);

    std::vector<Item>* out_ = nullptr;
};

}  // namespace platform::ui
