#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Clipboard;
}

namespace platform::ui {

struct Event;

// What a key did to the model: `handled` keys are the model's own (the caller
// prevents their default); `edited` means the value changed.
struct EditResult {
    bool handled = false;
    bool edited = false;
};

// One line of editable UTF-8 text with a caret and a selection, as a page's
// text field edits it. Offsets are bytes of value() and always sit on caret
// stops (never inside a character). No nodes, no drawing.
class TextEditModel {
public:
    const std::string& value() const { return value_; }
    // Puts the caret at the end. Line breaks are dropped: the model holds one line.
    void setValue(std::string_view text);

    // At most `max` characters (code points) may be typed or pasted; a longer
    // value set by code is kept, as pages do.
    void setMaxLength(std::optional<std::size_t> max) { maxLength_ = max; }
    std::optional<std::size_t> maxLength() const { return maxLength_; }
    // Password mode shows bullets, refuses copy and cut, and moves by whole text on Ctrl+arrows.
    void setPassword(bool on) { password_ = on; }
    bool password() const { return password_; }
    // Right-to-left: the arrow keys move visually, so Left goes forward.
    void setRightToLeft(bool on) { rtl_ = on; }

    std::size_t caret() const { return caret_; }
    std::size_t anchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::pair<std::size_t, std::size_t> selection() const;
    std::string selectedText() const;

    // The text as shown: the value, or one bullet per character in password mode.
    std::string displayText() const;
    // Byte offsets between the value and displayText().
    std::size_t toDisplay(std::size_t offset) const;
    std::size_t fromDisplay(std::size_t displayOffset) const;

    // Replaces the selection with `text`, cut to the room max length leaves.
    // Returns whether the value changed. Typed runs undo as one step; a paste alone.
    bool insert(std::string_view text, bool typed = true);
    bool deleteBackward(bool word);
    bool deleteForward(bool word);

    void moveTo(std::size_t offset, bool extend);
    void moveLeft(bool extend, bool word);
    void moveRight(bool extend, bool word);
    void selectAll();
    void selectWordAt(std::size_t offset);
    void select(std::size_t anchor, std::size_t caret);

    // Edits back and forth (Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z); setValue() forgets them.
    bool undo();
    bool redo();

    // Editing and moving keys, and the clipboard shortcuts when a clipboard is given.
    // Printable characters arrive as typed text through insert(), not here.
    EditResult applyKey(std::string_view key, bool shift, bool ctrl, bool alt, Clipboard* clipboard);

private:
    std::size_t snap(std::size_t offset) const;
    bool eraseSelection();
    void moveBackward(bool extend, bool word);
    void moveForward(bool extend, bool word);
    EditResult applyShortcut(std::string_view key, bool shift, Clipboard* clipboard);
    struct Snapshot {
        std::string value;
        std::size_t caret = 0, anchor = 0;
    };
    enum class EditKind { None, Typing, Other };
    Snapshot snapshot() const { return {value_, caret_, anchor_}; }
    void restore(Snapshot s);
    // Records the state before an edit that changed the value.
    void remember(Snapshot before, EditKind kind);

    std::string value_;
    std::size_t caret_ = 0, anchor_ = 0;
    std::optional<std::size_t> maxLength_;
    bool password_ = false, rtl_ = false;
    std::vector<Snapshot> undo_, redo_;
    EditKind lastEdit_ = EditKind::None;
};

}  // namespace platform::ui
