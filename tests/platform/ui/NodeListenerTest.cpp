/*
 * Covers how a node runs its listeners: in the order added, for the matching event type only, and
 * predictably when a listener edits the list while it is being run. It also checks that event
 * names map back to their types.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Node.h"

namespace platform::ui {
namespace {

TEST(NodeListener, RunsInOrderAndOnlyForItsType) {
    auto node = Node::create();
    std::vector<int> ran;
    node->addEventListener(EventType::Click, [&](Event&) { ran.push_back(1); });
    node->addEventListener(EventType::PointerDown, [&](Event&) { ran.push_back(9); });
    node->addEventListener(EventType::Click, [&](Event&) { ran.push_back(2); });
    Event e{.type = EventType::Click};
    node->handleEvent(e);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST(NodeListener, ChangesDuringDispatchAreSafe) {
    auto node = Node::create();
    std::vector<int> ran;
    // Declared ahead and captured by reference, because the first listener needs ids that are
    // assigned only after its lambda is built.
    ListenerId second = 0, self = 0;
    self = node->addEventListener(EventType::Click, [&](Event&) {
        ran.push_back(1);
        node->removeEventListener(self);
        node->removeEventListener(second);
        // Added during dispatch, so it must wait for the next event: the first run gives {1}, the
        // second appends 3.
        node->addEventListener(EventType::Click, [&](Event&) { ran.push_back(3); });
    });
    second = node->addEventListener(EventType::Click, [&](Event&) { ran.push_back(2); });
    Event e{.type = EventType::Click};
    node->handleEvent(e);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    node->handleEvent(e);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(node->hasEventListeners(EventType::Click));
    node->removeEventListeners(EventType::Click);
    EXPECT_FALSE(node->hasEventListeners(EventType::Click));
}

TEST(EventNames, RoundTripAndBubbling) {
    // Relies on the enum running from 0 without gaps and on Count staying last.
    for (int i = 0; i < static_cast<int>(EventType::Count); ++i) {
        auto type = static_cast<EventType>(i);
        EXPECT_EQ(eventTypeNamed(eventName(type)), type);
    }
    EXPECT_FALSE(eventTypeNamed("dblclick"));
    EXPECT_FALSE(eventBubbles(EventType::PointerEnter));
    EXPECT_TRUE(eventBubbles(EventType::PointerOver));
}

}  // namespace
}  // namespace platform::ui
