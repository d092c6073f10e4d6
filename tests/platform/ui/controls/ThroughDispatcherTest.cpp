/*
 * Runs a text field and a select list from window input, so that hit testing, focus, bubbling and
 * the controls' own listeners work together. Each test builds its nodes, attaches the control and
 * lays out, since the pointer finds nodes by their boxes. Input then enters only through the
 * dispatcher, and results are read from the control, the clipboard and the listeners on a parent.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/ui/controls/Select.h"
#include "platform/ui/controls/TextInput.h"
#include "platform/ui/events/EventDispatcher.h"

namespace platform::ui {
namespace {

// The controls driven by window input through the real dispatcher.
class ThroughDispatcher : public ControlFixture {
protected:
    EventDispatcher events{doc};

    // Moves first, so that the node under the pointer is hovered before the press, as with a real
    // mouse. The result tells whether the press was taken; that of the release is dropped.
    bool click(float x, float y) {
        events.pointerMove(x, y);
        bool taken = events.pointerButton(x, y, PointerButton::Left, true);
        events.pointerButton(x, y, PointerButton::Left, false);
        return taken;
    }
    bool keyDown(std::string k, bool ctrl = false) {
        return events.key(platform::KeyEvent{.key = k, .code = k, .down = true, .ctrl = ctrl});
    }
};

TEST_F(ThroughDispatcher, FieldTakesFocusTextAndKeysAndReportsChangeOnBlur) {
    auto wrapper = add("div", "width: 200px; height: 30px");
    auto node = Node::create("input");
    node->setStyle("width", "150px");
    wrapper->appendChild(node);
    TextInput field{node, services};
    std::vector<std::string> wrapperSaw;  // input and change bubble
    wrapper->addEventListener(EventType::Input, [&](Event&) { wrapperSaw.push_back("input"); });
    wrapper->addEventListener(EventType::Change, [&](Event&) { wrapperSaw.push_back("change:" + field.value()); });
    doc.update();
    field.tick(0);
    doc.update();

    EXPECT_TRUE(click(30, 10));
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(events.textInput("d\xC3\xA9j\xC3\xA0"));
    EXPECT_TRUE(keyDown("Backspace"));
    EXPECT_TRUE(keyDown("a", true));
    // Backspace took the last accented letter, so the cut moves the three characters left to the
    // clipboard and empties the field.
    EXPECT_TRUE(keyDown("x", true));
    EXPECT_TRUE(events.textInput("\xF0\x9F\x98\x80 ok"));
    EXPECT_EQ(field.value(), "\xF0\x9F\x98\x80 ok");
    click(300, 200);  // elsewhere
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(clipboard.text(), "d\xC3\xA9j");
    ASSERT_FALSE(wrapperSaw.empty());
    EXPECT_EQ(wrapperSaw.back(), "change:\xF0\x9F\x98\x80 ok");
    // Four edits: typing, Backspace, the cut and the second typing. Selecting all changes no text
    // and fires nothing.
    EXPECT_EQ(std::count(wrapperSaw.begin(), wrapperSaw.end(), "input"), 4);
}

TEST_F(ThroughDispatcher, SelectListChosenByPointer) {
    auto node = add("select", "position: absolute; left: 0px; top: 0px; width: 100px");
    for (const char* t : {"one", "two", "three"}) {
        auto o = Node::create("option");
        o->setText(t);
        node->appendChild(o);
    }
    Select select{node, services};
    doc.update();
    click(10, 5);
    ASSERT_TRUE(select.isOpen());
    // The list has just opened, so its items need a layout before their boxes can be read.
    doc.update();
    const LayoutBox& item = select.itemFor(2)->box();
    // Aims inside the third item: 5 px from its left edge and halfway down.
    float x = item.pageX + 5, y = item.pageY + item.height / 2;
    events.pointerMove(x, y);
    EXPECT_EQ(select.highlighted(), 2);
    click(x, y);
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(select.value(), "three");
    // Opened by code this time, to see that a press away from both field and list closes it.
    select.open();
    click(300, 250);
    EXPECT_FALSE(select.isOpen());
}

}  // namespace
}  // namespace platform::ui
