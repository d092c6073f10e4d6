/*
 * Tests the one-line text editing model without any nodes or layout: caret movement, selection,
 * typing, clipboard, length limit, password display and undo. Offsets are byte positions in UTF-8
 * text, but movement and deletion go by whole visible characters, which may span several code
 * points. Keys go through applyKey(), which reports whether it handled the key and whether the
 * text was edited, while typed text goes through insert(). Most checks compare a picture of the
 * text with the caret and selection marked in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Clipboard.h"
#include "platform/ui/controls/TextEditModel.h"

namespace platform::ui {
namespace {

// The flags default to false, so a plain key can be written with its name alone.
struct Key {
    std::string key;
    bool shift = false, ctrl = false;
};

// Text with the caret as '|' and the selection between '[' and ']' (caret at
// the bracket on the side it moved to is not told apart: selections are checked as ranges).
std::string show(const TextEditModel& m) {
    std::string v = m.value();
    if (!m.hasSelection()) return v.insert(m.caret(), "|");
    auto [b, e] = m.selection();
    // The end mark goes in first; inserting at the start would shift the end by one.
    v.insert(e, "]");
    return v.insert(b, "[");
}

TextEditModel at(std::string value, std::size_t caret) {
    TextEditModel m;
    m.setValue(value);
    // Moving without extending leaves no selection, whatever setValue() did with the caret.
    m.moveTo(caret, false);
    return m;
}

TEST(TextEditModel, KeysMoveSelectAndDelete) {
    // The caret is a byte offset. In the accented case e and its combining mark take 1 + 2 bytes,
    // so two steps left go from 7 over the exclamation mark to 6 and then to 3. The thumb and its
    // skin tone take 4 + 4 bytes, and one Backspace at 9 removes all eight.
    struct Case {
        const char* name;
        std::string value;
        std::size_t caret;
        std::vector<Key> keys;
        std::string expected;
    } cases[] = {
        {"left", "abc", 3, {{"ArrowLeft"}}, "ab|c"},
        {"left at start", "abc", 0, {{"ArrowLeft"}}, "|abc"},
        {"shift right selects", "abc", 0, {{"ArrowRight", true}, {"ArrowRight", true}}, "[ab]c"},
        {"right collapses selection to its end", "abc", 0, {{"ArrowRight", true}, {"ArrowRight"}}, "a|bc"},
        {"left collapses selection to its start", "abc", 3, {{"ArrowLeft", true}, {"ArrowLeft", true}, {"ArrowLeft"}}, "a|bc"},
        {"home end", "abc", 1, {{"End"}}, "abc|"},
        {"shift home", "abc", 2, {{"Home", true}}, "[ab]c"},
        {"ctrl left by word", "one two  three", 14, {{"ArrowLeft", false, true}}, "one two  |three"},
        {"ctrl left skips spaces then word", "one two  three", 9, {{"ArrowLeft", false, true}}, "one |two  three"},
        {"ctrl right to word end", "one two", 0, {{"ArrowRight", false, true}}, "one| two"},
        {"ctrl shift right", "one two", 3, {{"ArrowRight", true, true}}, "one[ two]"},
        {"backspace", "abc", 2, {{"Backspace"}}, "a|c"},
        {"backspace at start", "abc", 0, {{"Backspace"}}, "|abc"},
        {"delete", "abc", 1, {{"Delete"}}, "a|c"},
        {"delete at end", "abc", 3, {{"Delete"}}, "abc|"},
        {"ctrl backspace word", "one two", 7, {{"Backspace", false, true}}, "one |"},
        {"ctrl delete word", "one two", 3, {{"Delete", false, true}}, "one|"},
        {"backspace deletes selection", "abcd", 1, {{"ArrowRight", true}, {"ArrowRight", true}, {"Backspace"}}, "a|d"},
        {"ctrl a", "abc", 1, {{"a", false, true}}, "[abc]"},
        {"ctrl shift A", "abc", 1, {{"A", true, true}}, "[abc]"},
        {"up and down go to the ends", "abc", 1, {{"ArrowDown"}}, "abc|"},
        {"accented letter is one step", "cafe\xCC\x81!", 7, {{"ArrowLeft"}, {"ArrowLeft"}}, "caf|e\xCC\x81!"},
        {"precomposed e acute", "\xC3\xA9t\xC3\xA9", 5, {{"Backspace"}}, "\xC3\xA9t|"},
        {"emoji with skin tone is one step", "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "b", 9, {{"Backspace"}}, "a|b"},
        {"family emoji joined by ZWJ", "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9x", 0, {{"ArrowRight"}}, "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9|x"},
        {"flag pair is one step", "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7", 8, {{"Backspace"}}, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextEditModel m = at(c.value, c.caret);
        // No clipboard is passed, because none of these keys copies, cuts or pastes.
        for (const auto& k : c.keys) m.applyKey(k.key, k.shift, k.ctrl, false, nullptr);
        EXPECT_EQ(show(m), c.expected);
    }
}

TEST(TextEditModel, RightToLeftArrowsMoveVisually) {
    TextEditModel m = at("abc", 1);
    m.setRightToLeft(true);
    // In right-to-left text the next character lies to the left, so the left arrow moves the caret
    // forward, from 1 to 2.
    m.applyKey("ArrowLeft", false, false, false, nullptr);
    EXPECT_EQ(show(m), "ab|c");
}

TEST(TextEditModel, TypingReplacesSelectionAndReportsEdits) {
    TextEditModel m = at("hello", 5);
    // The result of insert() tells whether the text changed, so empty input gives false.
    EXPECT_TRUE(m.insert(" w\xC3\xB6rld"));
    m.select(0, 5);
    EXPECT_TRUE(m.insert("HI"));
    EXPECT_EQ(show(m), "HI| w\xC3\xB6rld");
    EXPECT_FALSE(m.insert(""));
    EXPECT_EQ(m.applyKey("Backspace", false, false, false, nullptr).edited, true);
    EXPECT_EQ(m.applyKey("ArrowLeft", false, false, false, nullptr).edited, false);
    // An unhandled letter key lets the typed text arrive through insert(); handling both would
    // enter the letter twice.
    EXPECT_FALSE(m.applyKey("x", false, false, false, nullptr).handled);  // typed text comes separately
}

TEST(TextEditModel, OneLineOnlyAndMalformedBytesReplaced) {
    TextEditModel m;
    // The line break and the control byte are dropped, the tab becomes a space, and the stray FF
    // byte becomes U+FFFD, which is EF BF BD in UTF-8.
    m.insert("a\r\nb\tc\x01\xFF");
    EXPECT_EQ(m.value(), "ab c\xEF\xBF\xBD");
}

TEST(TextEditModel, MaxLengthCountsCharactersForTypingAndPaste) {
    MemoryClipboard clip;
    TextEditModel m;
    m.setMaxLength(5);
    m.insert("\xC3\xA9\xC3\xA9\xC3\xA9");  // three characters, six bytes
    clip.setText("abcdef");
    // Three of the five places are taken, so the paste is cut to its first two letters and still
    // counts as an edit.
    EXPECT_TRUE(m.applyKey("v", false, true, false, &clip).edited);
    EXPECT_EQ(m.value(), "\xC3\xA9\xC3\xA9\xC3\xA9" "ab");
    EXPECT_FALSE(m.insert("z"));
    m.select(0, 2);  // one character selected: room for one
    // The selection is removed before the room is counted: five minus the four characters left
    // gives one place, which x fills.
    EXPECT_TRUE(m.insert("xyz"));
    EXPECT_EQ(show(m), "x|\xC3\xA9\xC3\xA9" "ab");
}

TEST(TextEditModel, MaxLengthNeverSplitsACharacter) {
    TextEditModel m;
    m.setMaxLength(2);
    // The limit counts code points, but cutting happens between visible characters. The e alone
    // would fit as the second, yet keeping it would lose its accent, so both are left out.
    m.insert("ae\xCC\x81");  // the accent would be the third code point
    EXPECT_EQ(m.value(), "a");
}

TEST(TextEditModel, ValueSetByCodeMayExceedMaxLength) {
    TextEditModel m;
    m.setMaxLength(2);
    m.setValue("abcd");
    EXPECT_EQ(m.value(), "abcd");
    // Deleting must still work while the text is over the limit, or the user could not shorten it.
    EXPECT_TRUE(m.applyKey("Backspace", false, false, false, nullptr).edited);
}

TEST(TextEditModel, ClipboardCopyCutPaste) {
    MemoryClipboard clip;
    TextEditModel m = at("hello world", 0);
    m.select(6, 11);
    EXPECT_FALSE(m.applyKey("c", false, true, false, &clip).edited);
    EXPECT_EQ(clip.text(), "world");
    m.select(0, 6);
    // A cut reports an edit and a copy doesn't. The cut also replaces what the earlier copy had
    // put on the clipboard.
    EXPECT_TRUE(m.applyKey("x", false, true, false, &clip).edited);
    EXPECT_EQ(clip.text(), "hello ");
    EXPECT_EQ(show(m), "|world");
    m.moveTo(5, false);
    // Shift+Insert is a second way to paste, and it brings back the text that was cut.
    EXPECT_TRUE(m.applyKey("Insert", true, false, false, &clip).edited);
    EXPECT_EQ(show(m), "worldhello |");
}

TEST(TextEditModel, PasswordHidesAndRefusesCopyAndCut) {
    MemoryClipboard clip;
    clip.setText("kept");
    TextEditModel m = at("s\xC3\xA9" "cret", 0);
    m.setPassword(true);
    // Six characters give six bullets, although the value has seven bytes because é takes two.
    EXPECT_EQ(m.displayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    m.selectAll();
    EXPECT_FALSE(m.applyKey("c", false, true, false, &clip).edited);
    // A refused cut must leave both the text and the clipboard alone; removing the text without
    // copying it would lose it.
    EXPECT_FALSE(m.applyKey("x", false, true, false, &clip).edited);
    EXPECT_EQ(clip.text(), "kept");
    EXPECT_EQ(m.value(), "s\xC3\xA9" "cret");
    m.moveTo(3, false);  // after "sé"
    // Display offsets count bytes of the bullets, three each. Two characters come before the
    // caret, so value offset 3 maps to 2 * 3 = 6, and fromDisplay() maps it back.
    EXPECT_EQ(m.toDisplay(m.caret()), 6u);
    EXPECT_EQ(m.fromDisplay(6), 3u);
    // A word step goes straight to the start, so the caret doesn't reveal where words end.
    m.applyKey("ArrowLeft", false, true, false, nullptr);  // no words to find in a password
    EXPECT_EQ(m.caret(), 0u);
}

TEST(TextEditModel, UndoRedoByTypedRunsAndSingleEdits) {
    MemoryClipboard clip;
    clip.setText("XY");
    TextEditModel m = at("", 0);
    // Returns the edited flag, which turns false once there is nothing left to undo and so ends
    // the loop below.
    auto ctrl = [&](const char* k, bool shift = false) { return m.applyKey(k, shift, true, false, &clip).edited; };
    m.insert("h");
    m.insert("i");             // one typed run
    m.moveTo(0, false);
    m.insert(">");             // typing after a move: a new step
    m.applyKey("End", false, false, false, nullptr);
    ctrl("v");                 // a paste alone
    m.applyKey("Backspace", false, false, false, nullptr);
    EXPECT_EQ(show(m), ">hiX|");
    std::vector<std::string> undone;
    while (ctrl("z")) undone.push_back(show(m));
    // The steps come back newest first: the Backspace, the paste, the typed mark and then the run
    // of two letters as one. The caret returns to where it stood before each edit.
    EXPECT_EQ(undone, (std::vector<std::string>{">hiXY|", ">hi|", "|hi", "|"}));
    EXPECT_TRUE(ctrl("y"));
    // Ctrl+Shift+Z redoes like Ctrl+Y. The caret ends up after the i, where the End key had put it
    // before the paste, and not right behind the redone mark.
    EXPECT_TRUE(ctrl("z", true));
    EXPECT_EQ(show(m), ">hi|");
    m.insert("!");             // a new edit forgets what could be redone
    EXPECT_FALSE(ctrl("y"));
    // A value set by code clears the history, so undo can't bring back text from before it.
    m.setValue("fresh");
    EXPECT_FALSE(ctrl("z"));
}

TEST(TextEditModel, WordSelection) {
    TextEditModel m = at("say h\xC3\xA9llo, friend", 0);
    // Byte 6 lies inside é, which fills bytes 5 and 6, and the word around it runs from 4 to 10,
    // without the comma.
    m.selectWordAt(6);
    EXPECT_EQ(m.selectedText(), "h\xC3\xA9llo");
    m.selectWordAt(3);
    EXPECT_EQ(m.selectedText(), " ");
    m.setPassword(true);
    // A password is taken as a whole, so that a double click shows no word limits.
    m.selectWordAt(6);
    EXPECT_EQ(m.selectedText(), m.value());
}

TEST(TextEditModel, OffsetsSnapToCharacterStarts) {
    TextEditModel m = at("\xC3\xA9" "a", 0);
    m.moveTo(1, false);  // inside é
    EXPECT_EQ(m.caret(), 0u);
    // An offset past the end is brought back to the size of the text, 2 + 1 = 3 bytes.
    m.moveTo(99, false);
    EXPECT_EQ(m.caret(), 3u);
}

}  // namespace
}  // namespace platform::ui
