#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {
class Document;
class Node;
}  // namespace platform::ui

namespace host::script {

// Finds text the player can see in the overlay document, after its update():
// nodes laid out, not hidden by visibility or opacity, and at least partly
// inside the viewport. A node's text is its own text followed by its shown
// descendants', so a text spread over runs is found whole.
class OverlayText {
public:
    struct Match {
        platform::ui::Node* node = nullptr;  // the deepest node whose text holds the search
        float x = 0, y = 0;                   // centre of its border box, page (window) pixels
    };

    // A node showing exactly the text, else the deepest node holding it; of nodes
    // in separate branches, the last in document order (drawn over the earlier
    // ones among siblings). "Confirm" picks the button, not "Confirm the password".
    static std::optional<Match> find(platform::ui::Document& document, std::string_view text);
    // Whether a click at the match's centre reaches it: the topmost node there is
    // the match itself, inside it or one of its ancestors.
    static bool reachable(platform::ui::Document& document, const Match& match);
    // The shown texts, one per node that has text of its own, for failure reports.
    static std::vector<std::string> shownTexts(platform::ui::Document& document, std::size_t most = 40);
};

}  // namespace host::script
