/*
 * Tests a plain span made editable in place, driven partly by a real dispatcher and partly by
 * events sent straight to the node. The span's own text is the value, so edits must appear in it
 * and text set by code must be taken over.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/ui/controls/EditableText.h"
#include "platform/ui/events/EventDispatcher.h"

namespace platform::ui {
namespace {

class EditableTextTest : public ControlFixture {
protected:
    // The text is set inside the initializer so that it is already there when the next member
    // attaches to the span.
    std::shared_ptr<Node> span = [this] {
        auto n = add("span", "display: inline-block; min-width: 3em");
        n->setText("Name");
        return n;
    }();
    EditableText editable{span, services};
    EventDispatcher events{doc};
};

TEST_F(EditableTextTest, EditsItsOwnTextInPlaceWithInputEvents) {
    record(*span, {EventType::Input, EventType::Change});
    EXPECT_EQ(span->text(), "Name");
    EXPECT_TRUE(span->attribute("contenteditable"));
    doc.update();
    // Characters are 10 px wide, so x = 24 is closest to the boundary at 20, after two letters.
    // The layout must be up to date for the press to find the span.
    events.pointerButton(24, 10, PointerButton::Left, true);  // nearest "Na|me"
    events.pointerButton(24, 10, PointerButton::Left, false);
    ASSERT_TRUE(editable.focused());
    events.textInput(" \xC3\xA9");
    EXPECT_EQ(span->text(), "Na \xC3\xA9me");
    events.key(platform::KeyEvent{.key = "Enter", .code = "Enter", .down = true});
    EXPECT_EQ(editable.text(), "Na \xC3\xA9me");  // Enter adds nothing
    events.blur();
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Input}));  // no change event, as pages do
}

TEST_F(EditableTextTest, TextSetByCodeWhileNotEditingIsAdopted) {
    span->setText("Renamed");
    // The new text is adopted on a tick, before focus starts an edit. Backspace then removes the
    // last letter, which shows the caret at the end.
    editable.tick(0);
    EXPECT_EQ(editable.text(), "Renamed");
    focus(*span);
    send(*span, key("Backspace"));
    EXPECT_EQ(span->text(), "Rename");
}

}  // namespace
}  // namespace platform::ui
