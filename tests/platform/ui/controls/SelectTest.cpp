/*
 * Tests a drop-down list built on a select node with options and groups. Option indexes count the
 * options in document order and skip group titles, while the pop-up shows titles and options as
 * rows of one flat list. The mouse and the keyboard both lead to a choice, and the tests follow
 * three things: whether the list is open, which option is highlighted and which is selected. Input
 * and Change events are expected when the user changes the choice, not when code does.
 */
#include <gtest/gtest.h>

#include "ControlFixture.h"
#include "platform/ui/controls/Select.h"

namespace platform::ui {
namespace {

// apple | Fruit: [pear, plum (disabled)] | Veg: [leek]
class SelectTest : public ControlFixture {
protected:
    std::shared_ptr<Node> node = add("select", "position: absolute; left: 10px; top: 20px; width: 120px");
    Select select{node, services};

    // The options are added after the control was attached to an empty node, so a tick is needed
    // for it to take them in before the layout. The resulting indexes are apple 0, pear 1, plum 2
    // and leek 3.
    void SetUp() override {
        option(*node, "apple", "1");
        auto fruit = group("Fruit");
        option(*fruit, "pear", "2");
        option(*fruit, "plum", "3")->setAttribute("disabled", "");
        option(*group("Veg"), "leek", nullptr);
        select.tick();
        doc.update();
    }
    std::shared_ptr<Node> group(const char* label) {
        auto g = Node::create("optgroup");
        g->setAttribute("label", label);
        node->appendChild(g);
        return g;
    }
    static std::shared_ptr<Node> option(Node& parent, const char* text, const char* value) {
        auto o = Node::create("option");
        o->setText(text);
        // A null value leaves the attribute out, which is different from an empty one: the
        // option's text then serves as its value.
        if (value) o->setAttribute("value", value);
        parent.appendChild(o);
        return o;
    }
    // Holds the node as the dispatcher does while its listeners run.
    static void pressHeld(std::shared_ptr<Node> n, EventType type, float x, float y) { press(*n, type, x, y); }
    // Needs an open list, since the rows are read from the pop-up.
    std::vector<std::string> listTexts() const {
        std::vector<std::string> out;
        for (const auto& c : select.popup()->children()) out.push_back(c->text());
        return out;
    }
};

TEST_F(SelectTest, ChoiceValueAndShownTextWithoutEvents) {
    record(*node, {EventType::Input, EventType::Change});
    EXPECT_EQ(select.options().size(), 4u);
    EXPECT_EQ(select.selectedIndex(), 0);  // nothing marked: the first
    EXPECT_EQ(node->text(), "apple");
    select.setSelectedIndex(3);
    EXPECT_EQ(select.value(), "leek");  // no value attribute: the text
    EXPECT_EQ(node->text(), "leek");
    // The choice is mirrored in the selected attribute, and moving it must clear the mark on the
    // old option.
    EXPECT_TRUE(select.options()[3]->attribute("selected"));
    select.setSelectedIndex(1);
    EXPECT_FALSE(select.options()[3]->attribute("selected"));
    EXPECT_EQ(select.value(), "2");
    EXPECT_TRUE(seen.empty());
    // No tick comes between removing the options and reading the choice, so the getters must
    // notice the change themselves.
    node->removeAllChildren();
    EXPECT_EQ(select.selectedIndex(), -1);
    EXPECT_EQ(select.value(), "");
}

TEST_F(SelectTest, MouseOpensListWithGroupTitlesAndChooses) {
    record(*node, {EventType::Input, EventType::Change});
    press(*node, EventType::PointerDown, 20, 25);
    ASSERT_TRUE(select.isOpen());
    // The list hangs from the root and not from the select, so it has to be taken out again on
    // closing.
    EXPECT_EQ(select.popup()->parent(), &doc.root());
    EXPECT_EQ(listTexts(), (std::vector<std::string>{"apple", "Fruit", "pear", "plum", "Veg", "leek"}));
    doc.update();
    // The top of the list touches the bottom of the box, with no gap.
    EXPECT_FLOAT_EQ(select.popup()->box().pageY, node->box().pageY + node->box().height);

    pressHeld(select.itemFor(2), EventType::PointerMove, 0, 0);  // plum is disabled: no highlight
    EXPECT_EQ(select.highlighted(), 0);
    pressHeld(select.itemFor(1), EventType::PointerMove, 0, 0);
    EXPECT_EQ(select.highlighted(), 1);
    // A release on a disabled option chooses nothing and leaves the list open for another try.
    pressHeld(select.itemFor(2), EventType::PointerUp, 0, 0);
    EXPECT_TRUE(select.isOpen());
    pressHeld(select.itemFor(1), EventType::PointerUp, 0, 0);
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(select.value(), "2");
    EXPECT_EQ(seen, (std::vector<EventType>{EventType::Input, EventType::Change}));
    EXPECT_EQ(doc.root().children().size(), 1u);  // the list is gone

    press(*node, EventType::PointerDown, 20, 25);
    // Choosing what is already selected closes without a change, so the count stays at the two
    // events from before.
    pressHeld(select.itemFor(1), EventType::PointerUp, 0, 0);  // the same choice again
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SelectTest, PressOutsideClosesPressInsideDoesNot) {
    auto elsewhere = add("div", "width: 50px; height: 50px");
    press(*node, EventType::PointerDown, 20, 25);
    // Row 1 is the Fruit title. A press there belongs to the list, so it must not count as a press
    // outside.
    send(*select.popup()->children()[1], Event{.type = EventType::PointerDown});  // a group title
    EXPECT_TRUE(select.isOpen());
    // The dispatcher delivers to the target and then the root; a press
    // elsewhere reaches the root's listeners with that target.
    Event outside{.type = EventType::PointerDown, .target = elsewhere.get()};
    doc.root().handleEvent(outside);
    EXPECT_FALSE(select.isOpen());
    press(*node, EventType::PointerDown, 20, 25);
    press(*node, EventType::PointerDown, 20, 25);  // the box again toggles
    EXPECT_FALSE(select.isOpen());
}

TEST_F(SelectTest, KeysOnTheClosedBoxChangeTheChoice) {
    record(*node, {EventType::Change});
    // The steps run in sequence on one select, and changes is the running total of Change events.
    // A key that leaves the choice where it was must not raise it.
    struct Step {
        Event key;
        int expected;
        std::size_t changes;
    } steps[] = {
        {key("ArrowUp"), 0, 0},      // already first
        {key("ArrowDown"), 1, 1},
        {key("ArrowDown"), 3, 2},    // plum is disabled
        {key("ArrowDown"), 3, 2},    // already last
        {key("Home"), 0, 3},
        {key("End"), 3, 4},
        {key("P"), 1, 5},            // pear; plum is disabled
        {key("l"), 3, 6},
        {key("q"), 3, 6},            // nothing starts with it
    };
    // The letter keys ignore case: P moves from leek back to pear, and l moves on to leek.
    for (auto& s : steps) {
        SCOPED_TRACE(s.key.key);
        send(*node, s.key);
        EXPECT_FALSE(select.isOpen());
        EXPECT_EQ(select.selectedIndex(), s.expected);
        EXPECT_EQ(seen.size(), s.changes);
    }
}

TEST_F(SelectTest, KeysOnTheOpenListMoveTheHighlightUntilChosen) {
    record(*node, {EventType::Change});
    Event altDown = key("ArrowDown");
    // With Alt held, the arrow opens the list instead of moving the choice, as plain ArrowDown
    // does on a closed box.
    altDown.alt = true;
    send(*node, altDown);
    ASSERT_TRUE(select.isOpen());
    send(*node, key("ArrowDown"));
    send(*node, key("ArrowDown"));
    // Two steps go from 0 to 1 and then over the disabled plum to 3. The selection stays at 0
    // because moving the highlight is not yet a choice.
    EXPECT_EQ(select.highlighted(), 3);
    EXPECT_EQ(select.selectedIndex(), 0);
    EXPECT_TRUE(seen.empty());
    send(*node, key("Escape"));
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(select.selectedIndex(), 0);

    // Space opens the list too. The highlight starts again from the selected apple and not from
    // the leek left behind by Escape, so one step and Enter give 1.
    send(*node, key(" "));
    send(*node, key("ArrowDown"));
    send(*node, key("Enter"));
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(select.selectedIndex(), 1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(SelectTest, ListOpensAboveWhenNoRoomBelow) {
    // The viewport is 300 high, so fewer than 30 px remain under the box. The list then opens
    // upwards, with its bottom edge on the top of the box.
    node->setStyle("top", "270px");
    doc.update();
    select.open();
    doc.update();
    const LayoutBox& list = select.popup()->box();
    EXPECT_FLOAT_EQ(list.pageY + list.height, node->box().pageY);
}

TEST_F(SelectTest, DisabledSelectDoesNotOpenOrChange) {
    // The attribute is set after the control was built, so it has to be looked up when events
    // arrive.
    node->setAttribute("disabled", "");
    press(*node, EventType::PointerDown, 20, 25);
    send(*node, key("ArrowDown"));
    EXPECT_FALSE(select.isOpen());
    EXPECT_EQ(select.selectedIndex(), 0);
}

TEST_F(SelectTest, BlurClosesTheList) {
    // Opened by code, without focus having been given first; the blur event alone must close the
    // list.
    select.open();
    blur(*node);
    EXPECT_FALSE(select.isOpen());
}

}  // namespace
}  // namespace platform::ui
