#pragma once

#include <vector>

#include "platform/ui/Length.h"
#include "platform/ui/StyleSheet.h"

namespace platform::ui {

class Node;

// The cascade: matches the sheets' rules, orders declarations by importance,
// origin (inline last), specificity and source order, and computes every
// node's style with inheritance. Only nodes marked style-dirty are recomputed.
class StyleResolver {
public:
    // `sheets` are in cascade order and must outlive the resolver's calls.
    StyleResolver(std::vector<const StyleSheet*> sheets, LengthContext base);

    // `base.fontSize` is the font size the root inherits.
    void resolve(Node& root);

private:
    struct Matched {
        int tier;  // 0 sheet, 1 inline, 2 important sheet, 3 important inline
        Specificity specificity;
        int order;
        const Declaration* declaration;
        Declaration owned;  // inline declarations live here
    };
    void resolveNode(Node& node, const ComputedStyle& parent, bool force);
    void collect(const Node& node, bool placeholder, std::vector<Matched>& out) const;
    void compute(const Node& node, const std::vector<Matched>& decls, const ComputedStyle& parent, ComputedStyle& style) const;
    void resolveTextBox(Node& node);

    std::vector<const StyleSheet*> sheets_;
    LengthContext base_;
    std::vector<Matched> scratch_;
};

}  // namespace platform::ui
