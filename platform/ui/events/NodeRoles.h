#pragma once

#include <optional>
#include <string>

namespace platform::ui {

class Document;
class Node;

// What a node is for the events, by its tag and attributes as pages decide it.
class NodeRoles {
public:
    // The node lies in this document's tree (not detached, not another document's).
    static bool inDocument(const Node& node, const Document& document);
    // Could take the keyboard focus: a control, contenteditable or tabindex;
    // not disabled, and rendered (displayed and visible).
    static bool focusable(const Node& node);
    // The parsed tabindex attribute; none when absent or not a number.
    static std::optional<int> tabIndex(const Node& node);
    // Reached by Tab: focusable without a negative tabindex.
    static bool tabbable(const Node& node);
    // Keys typed with it focused belong to it: text fields, select, contenteditable.
    static bool takesKeys(const Node& node);
    // Typed text goes into it: text-like inputs, textarea, contenteditable.
    static bool editsText(const Node& node);
    static bool contentEditable(const Node& node);
    // A form control with the disabled attribute: it receives no presses or clicks.
    static bool disabledControl(const Node& node);
    // The CSS cursor to show over the node, "auto" resolved as pages do.
    static std::string cursor(const Node& node);
};

}  // namespace platform::ui
