/*
 * Drives a TextInput bound to an input node and checks what shows from outside: its value, the
 * node's text and events, the clipboard, and the caret, selection and placeholder parts among the
 * node's children. Keys, presses and focus go to the node, while text is typed into the field
 * directly. Value and events can be read at once; positions are read after settle, which lays out,
 * ticks and lays out again. Expected pixels rest on characters 10 px wide. The last two tests
 * check how a field joins and leaves a ControlRegistry.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/ui/controls/TextInput.h"

namespace platform::ui {
namespace {

class TextInputTest : public ControlFixture {
protected:
    // Declared before `field`, whose constructor takes it, since members are built in this order.
    // The text starts 5 px in, so the stop after n characters is at 5 + 10 * n.
    std::shared_ptr<Node> node = add("input", "width: 100px; padding: 0px 5px");
    TextInput field{node, services};

    // Looks through the direct children for the first whose data-role matches; null if there is
    // none.
    const Node* part(std::string_view role) const {
        for (const auto& c : node->children())
            if (const std::string* r = c->attribute("data-role"); r && *r == role) return c.get();
        return nullptr;
    }
    // The part must exist. One whose display was not set counts as not shown.
    bool shown(std::string_view role) const {
        const std::string* d = part(role)->style("display");
        return d && *d != "none";
    }
    // `ms` is a point in time, not a step: the blink tests pass growing times. The second update
    // lays out what the tick changed.
    void settle(double ms = 0.0) {
        doc.update();
        field.tick(ms);
        doc.update();
    }
};

TEST_F(TextInputTest, TypingEditsShowsTextAndFiresInput) {
    record(*node, {EventType::Input, EventType::Change});
    field.typeText("ignored while unfocused");
    EXPECT_EQ(field.value(), "");
    focus(*node);
    // The accented letter is two bytes but one character. Typing the whole string fires one Input
    // and Backspace, which takes the "o", fires the second.
    field.typeText("h\xC3\xA9llo");
    send(*node, key("Backspace"));
    send(*node, key("ArrowLeft"));  // moves only: no event
    EXPECT_EQ(field.value(), "h\xC3\xA9ll");
    EXPECT_EQ(node->text(), "h\xC3\xA9ll");
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Input, EventType::Input}));
    blur(*node);
    EXPECT_EQ(seen.back(), EventType::Change);
}

TEST_F(TextInputTest, ChangeOnlyWhenTheValueDiffersAfterFocus) {
    record(*node, {EventType::Change});
    field.setValue("same");
    focus(*node);
    field.typeText("x");
    send(*node, key("Backspace"));
    // The "x" was typed and removed, so the value equals the one held at focus and no Change is
    // due, although edits took place.
    blur(*node);
    focus(*node);
    blur(*node);
    EXPECT_TRUE(seen.empty());
    field.setValue("by code");  // a page's value property fires nothing
    EXPECT_TRUE(seen.empty());
}

TEST_F(TextInputTest, EnterReachesListenersAndAddsNothing) {
    int enters = 0;
    // Counts an Enter only if nothing has prevented it by the time it gets here, as a page that
    // submits on Enter would look at it.
    node->addEventListener(EventType::KeyDown, [&](Event& e) { enters += e.key == "Enter" && !e.defaultPrevented; });
    focus(*node);
    field.typeText("go");
    send(*node, key("Enter"));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(field.value(), "go");
}

TEST_F(TextInputTest, CaretFollowsTextOnlyWhileFocusedAndBlinks) {
    field.setValue("abc");
    settle();
    EXPECT_FALSE(shown("caret"));
    focus(*node);
    settle(0.0);
    ASSERT_TRUE(shown("caret"));
    EXPECT_EQ(*part("caret")->style("left"), "35.00px");  // padding 5 + 3 characters
    settle(TextEditView::kBlinkMs + 1);
    EXPECT_FALSE(shown("caret"));
    send(*node, key("Home"));  // a key shows it again at once
    // Without a restart by the key, this time would still fall in the hidden half of the blink
    // that the tick 1 ms earlier showed.
    settle(TextEditView::kBlinkMs + 2);
    EXPECT_TRUE(shown("caret"));
    EXPECT_EQ(*part("caret")->style("left"), "5.00px");
}

TEST_F(TextInputTest, MouseClickDragAndDoubleClick) {
    field.setValue("one two three");
    settle();
    focus(*node);
    // Offset 24 lies between the stops at 20 and 30 and is nearer to 20, so the caret goes to
    // index 2.
    press(*node, EventType::PointerDown, 5 + 24, 5);  // nearest stop after "on"
    EXPECT_EQ(field.model().caret(), 2u);
    // The drag follows the pointer outside the field through the root.
    press(doc.root(), EventType::PointerMove, 5 + 71, 5);
    // Offset 71 is nearest to the stop at 70, index 7. Characters 2 to 7 of "one two three" are "e
    // two", five characters and so 50 px of selection.
    press(doc.root(), EventType::PointerUp, 5 + 71, 5);
    EXPECT_EQ(field.model().selectedText(), "e two");
    press(doc.root(), EventType::PointerMove, 5, 5);  // released: no more selecting
    EXPECT_EQ(field.model().selectedText(), "e two");
    settle();
    EXPECT_TRUE(shown("selection"));
    EXPECT_EQ(*part("selection")->style("width"), "50.00px");

    // Two presses at one spot make the double click. Offset 52 is inside "two", which spans 40 to
    // 70, and the whole word is selected.
    press(*node, EventType::PointerDown, 5 + 52, 5);
    press(*node, EventType::PointerDown, 5 + 52, 5);
    EXPECT_EQ(field.model().selectedText(), "two");
}

TEST_F(TextInputTest, ShiftClickExtendsTheSelection) {
    field.setValue("abcdef");
    settle();
    focus(*node);
    send(*node, key("Home"));
    // The last argument holds Shift: the selection keeps its start where Home left the caret, at
    // 0, and runs to the stop at 40, index 4.
    press(*node, EventType::PointerDown, 5 + 40, 5, true);
    EXPECT_EQ(field.model().selectedText(), "abcd");
}

TEST_F(TextInputTest, LongTextScrollsToKeepTheCaretInView) {
    focus(*node);
    field.typeText("0123456789abcdefghij");  // 200 px in a 100 px field
    settle();
    settle();
    // The caret stands at 5 + 200 = 205 px and the padding box is 110 px wide, so it is in view
    // only from a scroll of 95 on; the bound leaves some slack.
    EXPECT_GT(node->scrollLeft(), 90.f);
    send(*node, key("Home"));
    settle();
    EXPECT_EQ(node->scrollLeft(), 0.f);
}

TEST_F(TextInputTest, ClipboardThroughKeys) {
    focus(*node);
    field.typeText("copy me");
    send(*node, key("a", false, true));
    send(*node, key("c", false, true));
    EXPECT_EQ(clipboard.text(), "copy me");
    // The selection made before the copy is still there, so the cut empties the field and leaves
    // the same text on the clipboard.
    send(*node, key("x", false, true));
    EXPECT_EQ(field.value(), "");
    send(*node, key("v", false, true));
    // The first paste leaves the caret after its text with nothing selected, so the second adds to
    // it instead of replacing it.
    send(*node, key("v", false, true));
    EXPECT_EQ(field.value(), "copy mecopy me");
}

TEST_F(TextInputTest, AttributesFollowedWhenChangedByCode) {
    focus(*node);
    // Set after the field was built and focused: the limit must be read when text comes in, not
    // once at construction.
    node->setAttribute("maxlength", "4");
    clipboard.setText("123456");
    send(*node, key("v", false, true));
    EXPECT_EQ(field.value(), "1234");

    node->setAttribute("type", "password");
    send(*node, key("a", false, true));
    send(*node, key("c", false, true));
    // The clipboard still holds the six characters set above. Had the copy gone through, it would
    // hold the value, "1234".
    EXPECT_EQ(clipboard.text(), "123456");  // copy refused
    settle();
    EXPECT_EQ(node->text(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");

    // Everything is still selected from the step before, so a single edit let through would change
    // the whole value.
    node->setAttribute("disabled", "");
    field.typeText("z");
    send(*node, key("Backspace"));
    EXPECT_EQ(field.value(), "1234");
}

TEST_F(TextInputTest, PlaceholderOnlyWhenEmptyInThePlaceholderStyle) {
    doc.addStyleSheet(StyleSheet::parse("input::placeholder { color: #baa694 }"));
    node->setAttribute("placeholder", "Name");
    settle();
    settle();
    EXPECT_TRUE(field.placeholderShown());
    EXPECT_TRUE(shown("placeholder"));
    EXPECT_EQ(part("placeholder")->text(), "Name");
    // The hex pairs ba, a6 and 94 are 186, 166 and 148, so the colour came from the ::placeholder
    // rule.
    EXPECT_EQ(*part("placeholder")->style("color"), "rgba(186,166,148,1.000)");
    EXPECT_EQ(node->text(), "");  // the value stays empty
    focus(*node);
    field.typeText("a");
    EXPECT_FALSE(field.placeholderShown());
    EXPECT_FALSE(shown("placeholder"));
    send(*node, key("Backspace"));
    // Emptiness alone decides: the placeholder returns while the field still has the focus.
    EXPECT_TRUE(field.placeholderShown());
}

TEST_F(TextInputTest, EmptyFieldKeepsALineAndSizeSetsTheMinimumWidth) {
    auto loose = add("input");
    loose->setAttribute("size", "4");
    TextInput sized{loose, services};
    settle();
    // settle ticks only the fixture's own field, so this one needs its tick and a further layout.
    sized.tick(0);
    doc.update();
    EXPECT_EQ(loose->box().height, node->box().height);
    EXPECT_GT(loose->box().height, 0.f);
    EXPECT_FLOAT_EQ(loose->box().width, 40.f);  // four 10 px characters
}

TEST_F(TextInputTest, RightToLeftStartsAtTheRightEdge) {
    node->setAttribute("dir", "rtl");
    focus(*node);
    settle();
    settle();
    // An empty right-to-left line puts the caret at 5 px of padding + 100 px of content = 105.
    EXPECT_EQ(*part("caret")->style("left"), "105.00px");  // padding-box x of the content's right edge
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

// Uses the base fixture because the registry must be in `services` before the field is built;
// TextInputTest builds its field before the test body runs.
TEST_F(ControlFixture, RegistryTicksLiveControlsOnly) {
    ControlRegistry registry;
    services.registry = &registry;
    auto node = add("input");
    auto field = std::make_unique<TextInput>(node, services);
    focus(*node);
    field->typeText("abc");
    doc.update();
    registry.tick(TextEditView::kBlinkMs + 1);
    EXPECT_FALSE(field->view().caretShown());
    // One blink period hides the caret and the second shows it again, both through the registry's
    // tick alone.
    registry.tick(2 * TextEditView::kBlinkMs + 1);
    EXPECT_TRUE(field->view().caretShown());
    EXPECT_EQ(registry.size(), 1u);
    field.reset();
    EXPECT_EQ(registry.size(), 0u);
    // With the field gone, a tick must not reach for it.
    registry.tick(0);
}

// A window may be freed after the page that gave its fields their registry:
// the field lets go of it, keeps working on its own, and leaves cleanly.
TEST_F(ControlFixture, FieldOutlivingItsRegistryLeavesCleanly) {
    auto registry = std::make_unique<ControlRegistry>();
    services.registry = registry.get();
    auto field = std::make_unique<TextInput>(add("input"), services);
    // The handle does not keep the registry alive; it expires with it, which lets a holder find
    // out that the registry is gone.
    const auto handle = registry->handle();
    EXPECT_EQ(registry->size(), 1u);
    registry.reset();
    EXPECT_TRUE(handle.expired());
    field->setValue("still here");
    field->tick(0);
    EXPECT_EQ(field->value(), "still here");
    field.reset();
}

}  // namespace
}  // namespace platform::ui
