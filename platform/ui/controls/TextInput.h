#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/controls/TextEditor.h"

namespace platform::ui {

class Node;

// A one-line text field on an "input" node. Its attributes are read as pages
// read them and may change at any time: placeholder (shown while the value is
// empty, painted with the node's ::placeholder style), maxlength, type
// ("password" shows bullets), disabled, size (the minimum number of characters
// in view) and dir ("rtl"). The node gets "input" on every edit, "change"
// when it loses the focus after edits, and its own key listeners see Enter.
class TextInput {
public:
    TextInput(std::shared_ptr<Node> node, ControlServices services);

    Node& node() const { return editor_.node(); }
    const std::string& value() const { return editor_.model().value(); }
    // Fires nothing, as a page's value property does.
    void setValue(std::string_view text);
    // Typed text from the platform while the field has the focus.
    void typeText(std::string_view text);
    bool focused() const { return editor_.focused(); }
    bool placeholderShown() const;
    const TextEditModel& model() const { return editor_.model(); }
    const TextEditView& view() const { return editor_.view(); }

    // Each frame after layout (the registry does it): blinks the caret, follows attribute changes.
    void tick(double nowMs);
    // Reads the attributes now (events and tick() do it by themselves).
    void syncAttributes();

private:
    void applySize();

    TextEditor editor_;
    ControlServices services_;
    std::string sizeCache_;
    ControlRegistration registration_;  // last: leaves before the rest goes
};

}  // namespace platform::ui
