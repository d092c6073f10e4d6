/*
 * Turns a node's own text into an editable field by wrapping an editor around it and keeping the
 * editor's value in step with text set on the node.
 */
#include "platform/ui/controls/EditableText.h"

#include "platform/ui/Node.h"

namespace platform::ui {

EditableText::EditableText(std::shared_ptr<Node> node, ControlServices services)
    : editor_(node, services, {.changeOnBlur = false, .startWithNodeText = true, .beforeEvent = [this] { adoptNodeText(); }}),
      registration_(services.registry, this, [this](double now) { tick(now); }) {
    Node& n = editor_.node();
    if (!n.attribute("contenteditable")) n.setAttribute("contenteditable", "true");
    // Typed spaces must stay where the caret put them.
    n.setStyle("white-space", "pre");
    n.setStyle("position", "relative");
    n.setStyle("cursor", "text");
}

void EditableText::adoptNodeText() {
    // While focused the editor's text wins, so typing is not overwritten.
    if (editor_.focused()) return;
    const std::string& shown = editor_.node().text();
    // Called on each tick, so the value is reset only when the node's text really differs.
    if (shown != editor_.model().displayText()) editor_.setValue(shown);
}

void EditableText::typeText(std::string_view text) {
    adoptNodeText();
    editor_.typeText(text);
}

void EditableText::tick(double nowMs) {
    adoptNodeText();
    editor_.tick(nowMs);
}

}  // namespace platform::ui
