/*
 * Connects a node's events to a text model and the view that shows it. Handlers change the model
 * and then call refresh(); changes to the text also go through edited(), which marks the field
 * dirty and fires Input. A drag is followed by listeners on the document's root, from the press
 * until release or blur. tick() stores the time that the handlers use to restart the blink, and
 * redraws after layout.
 */
#include "platform/ui/controls/TextEditor.h"

#include "platform/ui/Document.h"
#include "platform/ui/Node.h"

namespace platform::ui {

// The `node` parameter is already moved from when view_ is built, so view_ takes node_, which is
// declared before it.
TextEditor::TextEditor(std::shared_ptr<Node> node, ControlServices services, Options options)
    : node_(std::move(node)), services_(services), options_(options), view_(*node_, services) {
    // Must come before refresh(), which replaces the node's text with the model's.
    if (options_.startWithNodeText) model_.setValue(node_->text());
    listen();
    refresh();
}

TextEditor::~TextEditor() {
    // The drag listeners sit on the root, not on node_, so the loop below would miss them.
    endDrag();
    for (ListenerId id : listeners_) node_->removeEventListener(id);
}

void TextEditor::listen() {
    auto on = [this](EventType type, void (TextEditor::*handle)(Event&)) {
        listeners_.push_back(node_->addEventListener(type, [this, handle](Event& e) {
            if (options_.beforeEvent) options_.beforeEvent();
            (this->*handle)(e);
        }));
    };
    on(EventType::KeyDown, &TextEditor::onKeyDown);
    on(EventType::PointerDown, &TextEditor::onPointerDown);
    on(EventType::TextInput, &TextEditor::onText);
    on(EventType::Focus, &TextEditor::onFocus);
    on(EventType::Blur, &TextEditor::onBlur);
}

bool TextEditor::focused() const { return (node_->state() & Node::kFocus) != 0; }
bool TextEditor::enabled() const { return (node_->state() & Node::kDisabled) == 0; }

void TextEditor::setValue(std::string_view text) {
    model_.setValue(text);
    refresh();
}

void TextEditor::refresh() { view_.show(model_, focused()); }

void TextEditor::tick(double nowMs) {
    nowMs_ = nowMs;
    view_.blink(nowMs);
    refresh();
}

void TextEditor::edited() {
    dirtySinceFocus_ = true;
    view_.wake(nowMs_);
    refresh();
    // Fired last, when model and node already show the edit, so a listener reads the new value.
    fireControlEvent(*node_, EventType::Input);
}

void TextEditor::typeText(std::string_view text) {
    if (!enabled() || !focused()) return;
    if (model_.insert(text)) edited();
}

void TextEditor::onText(Event& e) {
    if (e.defaultPrevented) return;
    e.preventDefault();
    typeText(e.text);
}

void TextEditor::onKeyDown(Event& e) {
    if (!enabled() || e.defaultPrevented) return;
    EditResult r = model_.applyKey(e.key, e.shift, e.ctrl || e.meta, e.alt, services_.clipboard);
    if (!r.handled) return;
    e.preventDefault();
    // A key can be handled without editing; it then restarts the blink but sends no Input.
    if (r.edited) return edited();
    view_.wake(nowMs_);
    refresh();
}

void TextEditor::onPointerDown(Event& e) {
    if (!enabled() || e.button != MouseButton::Left) return;
    std::size_t at = view_.offsetAt(model_, e.x);
    int count = clicks_.press(e.x, e.y);
    if (count >= 3) model_.selectAll();
    else if (count == 2) model_.selectWordAt(at);
    else model_.moveTo(at, e.shift);
    // A plain click anchors the drag where it landed. After Shift or a multiple click the model
    // has its own anchor, which is kept.
    dragAnchor_ = e.shift || count > 1 ? model_.anchor() : at;
    view_.wake(nowMs_);
    refresh();
    // A double or triple click starts no drag, so a small move afterwards does not replace the
    // selection it made.
    if (count > 1 || !node_->document()) return;
    // Moves go to whatever is under the pointer and bubble to the root, so
    // listening there follows the drag out of the field.
    endDrag();
    // Holding the root lets endDrag() find its listeners even if the node has left the document by
    // then.
    dragRoot_ = node_->document()->rootPtr();
    dragMove_ = dragRoot_->addEventListener(EventType::PointerMove, [this](Event& m) { onDrag(m); });
    dragUp_ = dragRoot_->addEventListener(EventType::PointerUp, [this](Event&) { endDrag(); });
}

void TextEditor::onDrag(Event& e) {
    model_.select(dragAnchor_, view_.offsetAt(model_, e.x));
    refresh();
}

// Does nothing when no drag is running, so press, release, blur and destructor can all call it
// without checking.
void TextEditor::endDrag() {
    if (!dragRoot_) return;
    dragRoot_->removeEventListener(dragMove_);
    dragRoot_->removeEventListener(dragUp_);
    dragRoot_.reset();
}

void TextEditor::onFocus(Event&) {
    valueAtFocus_ = model_.value();
    dirtySinceFocus_ = false;
    view_.wake(nowMs_);
    refresh();
}

void TextEditor::onBlur(Event&) {
    endDrag();
    refresh();
    // Both tests are needed: typing a letter and deleting it leaves the same value, and a value
    // set by setValue() alone does not set the dirty flag.
    bool changed = dirtySinceFocus_ && model_.value() != valueAtFocus_;
    dirtySinceFocus_ = false;
    if (changed && options_.changeOnBlur) fireControlEvent(*node_, EventType::Change);
}

}  // namespace platform::ui
