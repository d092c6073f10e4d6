#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/TextEditor.h"

namespace platform::ui {

class Node;

// A node whose own text the player edits in place (a page's contenteditable):
// one paragraph, with the same keys, mouse and clipboard as a text field.
// Every edit sends "input"; Enter reaches the node's key listeners and adds
// nothing. Text that code sets on the node while it is not being edited
// becomes the edited text.
class EditableText {
public:
    EditableText(std::shared_ptr<Node> node, ControlServices services);

    Node& node() const { return editor_.node(); }
    const std::string& text() const { return editor_.model().value(); }
    void setText(std::string_view text) { editor_.setValue(text); }
    void typeText(std::string_view text);
    bool focused() const { return editor_.focused(); }
    const TextEditModel& model() const { return editor_.model(); }
    // Each frame after layout (the registry does it): blinks the caret, picks up text set by code.
    void tick(double nowMs);

private:
    void adoptNodeText();

    TextEditor editor_;
    ControlRegistration registration_;
};

}  // namespace platform::ui
