#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Event.h"
#include "platform/ui/controls/ControlEvents.h"
#include "platform/ui/controls/ControlServices.h"
#include "platform/ui/controls/TextEditModel.h"
#include "platform/ui/controls/TextEditView.h"

namespace platform::ui {

class Node;

// Editing text in place in a node, as a page's fields do: keys and typed text
// go to the model while the node has the focus, the mouse places the caret,
// selects by dragging and picks a word on a double click; every edit sends
// "input" to the node, and (if asked) leaving after edits sends "change".
// Keys the model does not use (Enter, Escape, Tab) reach the node's other
// listeners untouched. Listeners hold a raw pointer to this object: it must
// be destroyed before the node's events can run again, which the destructor
// ensures by removing them.
class TextEditor {
public:
    struct Options {
        bool changeOnBlur = true;
        bool startWithNodeText = false;  // the node's text is the first value
        // Runs before each event is handled, so the owner can bring the
        // model up to date with its node (attributes changed by code).
        std::function<void()> beforeEvent;
    };
    TextEditor(std::shared_ptr<Node> node, ControlServices services, Options options);
    ~TextEditor();
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    Node& node() const { return *node_; }
    TextEditModel& model() { return model_; }
    const TextEditModel& model() const { return model_; }
    const TextEditView& view() const { return view_; }
    TextEditView& view() { return view_; }

    // Sets the value without any event; the caret goes to the end.
    void setValue(std::string_view text);
    // Typed text (the platform's text input) while focused: an edit with "input".
    void typeText(std::string_view text);
    bool focused() const;
    bool enabled() const;
    // Blinks the caret and re-places the parts after a layout; call each frame.
    void tick(double nowMs);
    // Re-shows the model in the node (after a model change made from outside).
    void refresh();

private:
    void listen();
    void onKeyDown(Event& e);
    void onText(Event& e);
    void onPointerDown(Event& e);
    void onDrag(Event& e);
    void endDrag();
    void onFocus(Event& e);
    void onBlur(Event& e);
    void edited();

    std::shared_ptr<Node> node_;
    ControlServices services_;
    Options options_;
    TextEditModel model_;
    TextEditView view_;
    ClickCounter clicks_;
    std::vector<ListenerId> listeners_;
    std::shared_ptr<Node> dragRoot_;
    ListenerId dragMove_ = 0, dragUp_ = 0;
    std::size_t dragAnchor_ = 0;
    std::string valueAtFocus_;
    bool dirtySinceFocus_ = false;
    double nowMs_ = 0.0;
};

}  // namespace platform::ui
