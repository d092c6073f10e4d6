/*
 * Edits one line of UTF-8 text with a caret, an anchor and an undo history. Keys come in through
 * applyKey, which turns them into moves, deletions or shortcuts, while typed and pasted text goes
 * through insert. An edit takes a snapshot first and files it with remember() only if the value
 * changes. Moves pass through snap(), which keeps the caret and anchor on character boundaries.
 * Password mode leaves the value alone and converts offsets between it and the bullets shown.
 */
#include "platform/ui/controls/TextEditModel.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Clipboard.h"
#include "platform/ui/controls/Utf8.h"

namespace platform::ui {

namespace {

constexpr std::string_view kBullet = "\xE2\x80\xA2";  // •

// One line of text: line breaks and other control characters go (tabs become spaces).
std::string singleLine(std::string_view text) {
    // Sanitized first, so the loop can go byte by byte: the bytes of a multi-byte character are
    // 0x80 or above and pass both tests. "a", tab, "b", newline, "c" becomes "a bc".
    std::string clean = utf8::sanitize(text);
    std::string out;
    out.reserve(clean.size());
    for (char c : clean) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\t') out += ' ';
        else if (u >= 0x20 && u != 0x7F) out += c;
    }
    return out;
}

// Counts caret stops rather than bytes or code points; a character that `end` cuts through is
// counted.
std::size_t clusterCount(std::string_view text, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end; i = utf8::nextBoundary(text, i)) ++n;
    return n;
}

}  // namespace

void TextEditModel::setValue(std::string_view text) {
    value_ = singleLine(text);
    caret_ = anchor_ = value_.size();
    undo_.clear();
    redo_.clear();
    // If this stayed at Typing, the next typed run would join one whose snapshot is gone and
    // couldn't be undone.
    lastEdit_ = EditKind::None;
}

void TextEditModel::restore(Snapshot s) {
    value_ = std::move(s.value);
    caret_ = s.caret;
    anchor_ = s.anchor;
    lastEdit_ = EditKind::None;
}

// A new edit makes the redo steps invalid, even when it joins a run. Typing "abc" files only the
// state before "a", so one undo removes all three letters. At 100 steps the oldest is dropped.
void TextEditModel::remember(Snapshot before, EditKind kind) {
    constexpr std::size_t kSteps = 100;
    redo_.clear();
    if (kind == EditKind::Typing && lastEdit_ == EditKind::Typing) return;  // one step per typed run
    if (undo_.size() == kSteps) undo_.erase(undo_.begin());
    undo_.push_back(std::move(before));
    lastEdit_ = kind;
}

// The current state goes to the other stack before it is replaced. undo() and redo() only move
// steps between the stacks, so their total doesn't grow here.
bool TextEditModel::undo() {
    if (undo_.empty()) return false;
    redo_.push_back(snapshot());
    restore(std::move(undo_.back()));
    undo_.pop_back();
    return true;
}

bool TextEditModel::redo() {
    if (redo_.empty()) return false;
    undo_.push_back(snapshot());
    restore(std::move(redo_.back()));
    redo_.pop_back();
    return true;
}

std::pair<std::size_t, std::size_t> TextEditModel::selection() const {
    return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

std::string TextEditModel::selectedText() const {
    auto [b, e] = selection();
    return value_.substr(b, e - b);
}

std::string TextEditModel::displayText() const {
    if (!password_) return value_;
    std::string out;
    for (std::size_t n = clusterCount(value_, value_.size()); n > 0; --n) out += kBullet;
    return out;
}

std::size_t TextEditModel::toDisplay(std::size_t offset) const {
    // A bullet takes 3 bytes: offset 2 in "abc" becomes 6, and fromDisplay() turns 6, 7 or 8 back
    // into 2.
    return password_ ? clusterCount(value_, std::min(offset, value_.size())) * kBullet.size() : offset;
}

std::size_t TextEditModel::fromDisplay(std::size_t displayOffset) const {
    if (!password_) return snap(displayOffset);
    std::size_t pos = 0;
    for (std::size_t n = displayOffset / kBullet.size(); n > 0 && pos < value_.size(); --n) pos = utf8::nextBoundary(value_, pos);
    return pos;
}

// Rounds down to a caret stop, walking from the start of the text. In "aé", 3 bytes long, offset 2
// lies inside the second letter and gives 1.
std::size_t TextEditModel::snap(std::size_t offset) const {
    if (offset >= value_.size()) return value_.size();
    std::size_t stop = 0;
    while (stop < value_.size()) {
        std::size_t next = utf8::nextBoundary(value_, stop);
        if (next > offset) break;
        stop = next;
    }
    return stop;
}

// Files no undo step itself; callers take their snapshot before calling it.
bool TextEditModel::eraseSelection() {
    if (!hasSelection()) return false;
    auto [b, e] = selection();
    value_.erase(b, e - b);
    caret_ = anchor_ = b;
    return true;
}

bool TextEditModel::insert(std::string_view typed, bool isTyping) {
    Snapshot before = snapshot();
    std::string text = singleLine(typed);
    if (maxLength_) {
        auto [b, e] = selection();
        // The selection is about to go, so its characters don't count: with a maximum of 5 and
        // "ell" selected in "hello", 2 are kept and there is room for 3.
        std::size_t kept = utf8::countCodePoints(value_) - utf8::countCodePoints(std::string_view(value_).substr(b, e - b));
        // A value set by code may exceed the maximum; without this test the unsigned subtraction
        // would wrap to a huge room.
        std::size_t room = kept >= *maxLength_ ? 0 : *maxLength_ - kept;
        std::size_t cut = utf8::prefixBytes(text, room);
        // Never leave half a character (an accent without its letter) behind.
        if (cut < text.size() && utf8::prevBoundary(text, utf8::nextBoundary(text, cut)) != cut) cut = utf8::prevBoundary(text, cut);
        text.resize(cut);
    }
    // Empty text still goes on when there is a selection, which it then deletes.
    if (text.empty() && !hasSelection()) return false;
    bool erased = eraseSelection();
    value_.insert(caret_, text);
    caret_ = anchor_ = caret_ + text.size();
    bool changed = value_ != before.value;
    // Replacing "a" with "a" changes nothing and files no step. Typing over a selection counts as
    // Other, so the letters typed after it form a step of their own.
    if (changed) remember(std::move(before), isTyping && !erased ? EditKind::Typing : EditKind::Other);
    return changed;
}

bool TextEditModel::deleteBackward(bool word) {
    Snapshot before = snapshot();
    if (eraseSelection()) return remember(std::move(before), EditKind::Other), true;
    if (caret_ == 0) return false;
    remember(std::move(before), EditKind::Other);
    // In password mode a word delete takes everything before the caret, so it doesn't reveal where
    // words begin.
    std::size_t from = word && !password_ ? utf8::prevWordStart(value_, caret_) : word ? 0 : utf8::prevBoundary(value_, caret_);
    value_.erase(from, caret_ - from);
    caret_ = anchor_ = from;
    return true;
}

bool TextEditModel::deleteForward(bool word) {
    Snapshot before = snapshot();
    if (eraseSelection()) return remember(std::move(before), EditKind::Other), true;
    if (caret_ >= value_.size()) return false;
    remember(std::move(before), EditKind::Other);
    std::size_t to = word && !password_ ? utf8::nextWordEnd(value_, caret_) : word ? value_.size() : utf8::nextBoundary(value_, caret_);
    value_.erase(caret_, to - caret_);
    return true;
}

void TextEditModel::moveTo(std::size_t offset, bool extend) {
    lastEdit_ = EditKind::None;  // typing after a move starts a new undo step
    caret_ = snap(offset);
    if (!extend) anchor_ = caret_;
}

void TextEditModel::moveBackward(bool extend, bool word) {
    // A plain arrow collapses the selection to its edge without a further step: with 2 to 5
    // selected, it goes to 2. With Ctrl the move starts from the caret instead.
    if (hasSelection() && !extend && !word) return moveTo(selection().first, false);
    std::size_t to = word ? (password_ ? 0 : utf8::prevWordStart(value_, caret_)) : utf8::prevBoundary(value_, caret_);
    moveTo(to, extend);
}

void TextEditModel::moveForward(bool extend, bool word) {
    if (hasSelection() && !extend && !word) return moveTo(selection().second, false);
    std::size_t to = word ? (password_ ? value_.size() : utf8::nextWordEnd(value_, caret_)) : utf8::nextBoundary(value_, caret_);
    moveTo(to, extend);
}

void TextEditModel::moveLeft(bool extend, bool word) { rtl_ ? moveForward(extend, word) : moveBackward(extend, word); }
void TextEditModel::moveRight(bool extend, bool word) { rtl_ ? moveBackward(extend, word) : moveForward(extend, word); }

void TextEditModel::selectAll() { select(0, value_.size()); }

void TextEditModel::selectWordAt(std::size_t offset) {
    if (password_) return selectAll();
    auto [b, e] = utf8::wordAt(value_, snap(offset));
    select(b, e);
}

void TextEditModel::select(std::size_t anchor, std::size_t caret) {
    lastEdit_ = EditKind::None;
    anchor_ = snap(anchor);
    caret_ = snap(caret);
}

EditResult TextEditModel::applyShortcut(std::string_view key, bool shift, Clipboard* clipboard) {
    std::string k(key);
    // With Shift or Caps Lock the key may come as "Z", so case is dropped and `shift` alone tells
    // redo from undo.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (k == "a") {
        selectAll();
        return {true, false};
    }
    if (k == "c" || k == "insert") {
        if (clipboard && hasSelection() && !password_) clipboard->setText(selectedText());
        return {true, false};
    }
    if (k == "x") {
        if (!clipboard || password_ || !hasSelection()) return {true, false};
        clipboard->setText(selectedText());
        // A selection is certain here, so this erases just that and files it as one undo step.
        return {true, deleteForward(false)};
    }
    if (k == "v") return {true, clipboard ? insert(clipboard->text(), false) : false};
    // Tested before the plain "z" below, which would otherwise take Ctrl+Shift+Z as an undo.
    if ((k == "z" && shift) || k == "y") return {true, redo()};
    if (k == "z") return {true, undo()};
    return {};
}

EditResult TextEditModel::applyKey(std::string_view key, bool shift, bool ctrl, bool alt, Clipboard* clipboard) {
    if (alt) return {};
    if (key == "ArrowLeft") return moveLeft(shift, ctrl), EditResult{true, false};
    if (key == "ArrowRight") return moveRight(shift, ctrl), EditResult{true, false};
    if (key == "Home" || key == "ArrowUp") return moveTo(0, shift), EditResult{true, false};
    if (key == "End" || key == "ArrowDown") return moveTo(value_.size(), shift), EditResult{true, false};
    if (key == "Backspace") return {true, deleteBackward(ctrl)};
    // Shift+Delete means cut and must be tested before the plain Delete below; with Ctrl held as
    // well it deletes by word.
    if (key == "Delete" && shift && !ctrl) return applyShortcut("x", false, clipboard);
    if (key == "Delete") return {true, deleteForward(ctrl)};
    if (key == "Insert" && shift) return applyShortcut("v", false, clipboard);
    if (ctrl) return applyShortcut(key, shift, clipboard);
    return {};
}

}  // namespace platform::ui
