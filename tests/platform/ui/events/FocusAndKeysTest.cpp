/*
 * Drives the dispatcher with presses, keys and direct focus() calls, and checks which node holds
 * the focus, which events are logged and whether the input was consumed. Boxes are placed at known
 * coordinates so that a click picks a known node. The fixture's log gathers what watched nodes
 * receive, and takeLog() empties it, so each check sees only the events since the previous one. A
 * true result from keyDown() or textInput() means that the game does not get the input.
 */
#include "EventsFixture.h"

namespace platform::ui {
namespace {

using FocusAndKeys = EventsFixture;

// The points are chosen from the box positions: (15, 60) lies in the label, which covers x 10 to
// 60 and y 55 to 75 on the page, so the focus has to climb from the label to its button.
TEST_F(FocusAndKeys, PressFocusesTheNearestFocusableNodeAndElsewhereBlurs) {
    auto input = box(doc.root(), "input", 0, 0, 100, 30, "input");
    auto button = box(doc.root(), "button", 0, 50, 100, 30, "button");
    auto label = box(*button, "label", 10, 5, 50, 20);
    auto plain = box(doc.root(), "plain", 0, 100, 100, 30);
    for (Node* n : {input.get(), button.get()}) watch(*n, {EventType::Focus, EventType::Blur});

    click(10, 10);
    EXPECT_EQ(takeLog(), Log{"focus input"});
    EXPECT_TRUE(input->state() & Node::kFocus);
    click(15, 60);  // on the button's label
    EXPECT_EQ(takeLog(), (Log{"blur input>button", "focus button>input"}));
    EXPECT_EQ(events.focused(), button.get());
    EXPECT_FALSE(input->state() & Node::kFocus);
    click(10, 110);
    // The log has no ">" part, because nothing takes the focus over and relatedTarget is null.
    EXPECT_EQ(takeLog(), Log{"blur button"});
    EXPECT_EQ(events.focused(), nullptr);

    events.focus(*input);
    // Drops the "focus input" entry that the call above logged.
    takeLog();
    plain->addEventListener(EventType::PointerDown, [](Event& e) { e.preventDefault(); });
    click(10, 110);
    EXPECT_EQ(events.focused(), input.get()) << "a cancelled press keeps the focus where it is";
}

TEST_F(FocusAndKeys, TabFollowsTabIndexThenDocumentOrderAndWraps) {
    auto a = box(doc.root(), "a", 0, 0, 10, 10, "input");
    auto b = box(doc.root(), "b", 20, 0, 10, 10);
    // Positive values come first in rising order, so c (1) precedes b (2) though it is later in
    // the document. Then come a and e, focusable without the attribute, in document order.
    b->setAttribute("tabindex", "2");
    auto c = box(doc.root(), "c", 40, 0, 10, 10);
    c->setAttribute("tabindex", "1");
    auto skipped = box(doc.root(), "skipped", 60, 0, 10, 10, "button");
    skipped->setAttribute("tabindex", "-1");
    auto hidden = box(doc.root(), "hidden", 80, 0, 10, 10, "input");
    hidden->setStyle("display", "none");
    auto disabled = box(doc.root(), "disabled", 100, 0, 10, 10, "input");
    disabled->setAttribute("disabled", "");
    auto e = box(doc.root(), "e", 120, 0, 10, 10, "select");

    std::vector<std::string> order;
    // Five presses over four reachable nodes, so that the last one shows the wrap from e back to
    // c.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(keyDown("Tab"));
        order.push_back(name(events.focused()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a", "e", "c"}));
    keyDown("Tab", true);
    EXPECT_EQ(events.focused(), e.get()) << "Shift+Tab goes back, wrapping";

    doc.root().addEventListener(EventType::KeyDown, [](Event& ev) {
        if (ev.key == "Tab") ev.preventDefault();
    });
    EXPECT_TRUE(keyDown("Tab")) << "prevented: the game does not get it either";
    EXPECT_EQ(events.focused(), e.get());

    EXPECT_TRUE(events.focus(*skipped)) << "a negative tabindex still takes the focus by program";
    EXPECT_FALSE(events.focus(*disabled));
    EXPECT_FALSE(events.focus(*hidden));
    // A plain div without tabindex is refused. The temporary pointer is no problem, as box() has
    // already appended the node to the root.
    EXPECT_FALSE(events.focus(*box(doc.root(), "plain", 0, 0, 1, 1)));
    // The three refused calls must not have disturbed the focus that `skipped` took.
    EXPECT_EQ(events.focused(), skipped.get());
}

TEST_F(FocusAndKeys, FocusIsLostWhenTheNodeIsRemovedDisabledOrHidden) {
    struct Case {
        const char* name;
        std::function<void(Node&)> change;
        Log events;
    };
    // Each row pairs an edit with the blur events expected once refresh() has run.
    const Case cases[] = {
        {"removed: no event, the node may be gone", [](Node& n) { n.remove(); }, {}},
        {"disabled", [](Node& n) { n.setAttribute("disabled", ""); }, {"blur field"}},
        {"hidden", [](Node& n) { n.setStyle("display", "none"); }, {"blur field"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = box(doc.root(), "field", 0, 0, 100, 30, "input");
        watch(*field, {EventType::Blur});
        ASSERT_TRUE(events.focus(*field));
        c.change(*field);
        // The edits go to the node and not to the dispatcher, so the test calls refresh() before
        // it looks at the focus.
        events.refresh();
        EXPECT_EQ(takeLog(), c.events);
        EXPECT_EQ(events.focused(), nullptr);
        // `field` still holds the node after remove(), so its state can be read, and the flag must
        // be gone even where no blur was sent.
        EXPECT_FALSE(field->state() & Node::kFocus);
        // Takes the field out so that the next case starts without it; in the first case it has
        // already been removed.
        field->remove();
    }
}

TEST_F(FocusAndKeys, KeysGoToTheFocusedNodeAndReachTheGameUnlessItTakesThem) {
    auto window = box(doc.root(), "window", 0, 0, 300, 200);
    auto field = box(*window, "field", 0, 0, 100, 30, "input");
    auto password = box(*window, "password", 0, 40, 100, 30, "input");
    password->setAttribute("type", "password");
    auto check = box(*window, "check", 0, 80, 100, 30, "input");
    check->setAttribute("type", "checkbox");
    auto button = box(*window, "button", 0, 120, 100, 30, "button");
    auto editable = box(*window, "editable", 0, 160, 100, 30);
    editable->setAttribute("contenteditable", "true");
    // Watching the root is enough, because events bubble up to it: "keydown root@field" reads as
    // received by root, aimed at field. With no focus the root is the target itself, so the "@"
    // part is missing.
    watch(doc.root(), {EventType::KeyDown, EventType::Click, EventType::TextInput});

    struct Case {
        Node* focused;
        const char* key;
        bool consumed;
        Log events;
    };
    // Text fields and editable nodes keep "w" or Enter for themselves. A checkbox is an input but
    // takes no text, so "w" goes on to the game. Enter on a button becomes a click and is
    // consumed.
    const Case cases[] = {
        {nullptr, "w", false, {"keydown root"}},
        {field.get(), "w", true, {"keydown root@field"}},
        {password.get(), "w", true, {"keydown root@password"}},
        {check.get(), "w", false, {"keydown root@check"}},
        {button.get(), "w", false, {"keydown root@button"}},
        {button.get(), "Enter", true, {"keydown root@button", "click root@button"}},
        {editable.get(), "Enter", true, {"keydown root@editable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.focused)) + " " + c.key);
        if (c.focused) ASSERT_TRUE(events.focus(*c.focused));
        else events.blur();
        EXPECT_EQ(keyDown(c.key), c.consumed);
        EXPECT_EQ(takeLog(), c.events);
    }

    struct Text {
        Node* focused;
        bool consumed;
    };
    // A button takes no text, so not even an event is expected there.
    for (const Text& t : {Text{field.get(), true}, Text{editable.get(), true}, Text{button.get(), false}}) {
        SCOPED_TRACE(name(t.focused));
        events.focus(*t.focused);
        EXPECT_EQ(events.textInput("é"), t.consumed);
        EXPECT_EQ(takeLog(), t.consumed ? Log{"textinput root@" + name(t.focused)} : Log{});
    }

    // The button let "w" through in the table above. The only difference now is this listener on
    // its ancestor, reached by bubbling.
    window->addEventListener(EventType::KeyDown, [](Event& e) { e.preventDefault(); });
    events.focus(*button);
    EXPECT_TRUE(keyDown("w")) << "a listener that cancels the key keeps it from the game";
}

TEST_F(FocusAndKeys, FocusScrollsTheLeastThatShowsTheNode) {
    auto list = box(doc.root(), "list", 0, 0, 100, 100);
    list->setStyle("overflow", "auto");
    box(*list, "tall", 0, 0, 80, 600);
    auto low = box(*list, "low", 0, 300, 80, 30, "input");
    auto high = box(*list, "high", 0, 20, 80, 30, "input");
    auto shown = box(*list, "shown", 0, 260, 80, 30, "input");
    ASSERT_TRUE(events.focus(*low));
    // The list shows 100px and the field spans 300 to 330, so 330 - 100 = 230 is the smallest
    // scroll that shows it whole.
    EXPECT_EQ(list->scrollTop(), 230.f) << "its bottom edge at the view's bottom";
    ASSERT_TRUE(events.focus(*shown));
    // The view now covers 230 to 330, and this field's 260 to 290 lies inside it.
    EXPECT_EQ(list->scrollTop(), 230.f) << "already in view: nothing moves";
    ASSERT_TRUE(events.focus(*high));
    // The field spans 20 to 50, above the view, so scrolling back stops as soon as its top edge
    // shows.
    EXPECT_EQ(list->scrollTop(), 20.f) << "its top edge at the view's top";
}

TEST_F(FocusAndKeys, AFieldIsFocusableBeforeAnyLayoutRan) {
    auto field = Node::create("input");
    doc.root().appendChild(field);
    // No update() comes before this, so a node that has no box yet must not be taken for a hidden
    // one.
    EXPECT_TRUE(events.focus(*field));
}

}  // namespace
}  // namespace platform::ui
