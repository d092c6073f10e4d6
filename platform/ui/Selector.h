#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class Node;

// (ids, classes and pseudo-classes, types) compared in that order.
struct Specificity {
    int a = 0, b = 0, c = 0;
    auto operator<=>(const Specificity&) const = default;
};

// One selector of a rule: compounds joined by descendant or child combinators.
class Selector {
public:
    struct Compound {
        std::string tag;  // empty or "*": any
        std::string id;
        std::vector<std::string> classes;
        unsigned states = 0;  // Node::State flags that must be set
    };
    enum class Combinator { Descendant, Child };

    // Parses one complex selector; nullopt when it uses anything unsupported.
    static std::optional<Selector> parse(std::string_view text);

    bool matches(const Node& node) const;
    Specificity specificity() const { return specificity_; }
    bool placeholder() const { return placeholder_; }  // targets ::placeholder

private:
    bool matchesFrom(const Node& node, std::size_t index) const;
    static bool matchesCompound(const Compound& c, const Node& node);

    std::vector<Compound> compounds_;        // left to right
    std::vector<Combinator> combinators_;    // between compounds
    Specificity specificity_;
    bool placeholder_ = false;
};

}  // namespace platform::ui
