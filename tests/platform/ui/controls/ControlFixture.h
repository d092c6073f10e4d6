/*
 * Gives control tests a small document with the control style sheet, a private clipboard and
 * services that point at both the clipboard and the measurer. Tests add nodes with add(), attach a
 * control to them and then deliver events straight to a node, so no hit testing or focus handling
 * happens unless a test sets up its own dispatcher. The events noted by record() gather in one
 * shared list.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Clipboard.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/controls/ControlServices.h"
#include "platform/ui/controls/ControlStyleSheet.h"

namespace platform::ui {

// A document at font size 20 where every character is 10 px wide, a clipboard
// of its own, and helpers that deliver events the way the dispatcher does.
class ControlFixture : public ::testing::Test {
protected:
    // The order of these members matters: the document and the services refer to the measurer and
    // the clipboard, which must be built first and destroyed last.
    FixedTextMeasurer measurer{0.5f};
    MemoryClipboard clipboard;
    Document doc{measurer, DocumentOptions{.viewportWidth = 400.f, .viewportHeight = 300.f}};
    ControlServices services{&measurer, &clipboard, nullptr};

    ControlFixture() { doc.addStyleSheet(controlStyleSheet()); }

    // Splits the style text at semicolons and sets each declaration on the node before it joins
    // the root. Every declaration needs a colon, and a value must not contain a semicolon.
    std::shared_ptr<Node> add(std::string tag, std::string style = {}) {
        auto n = Node::create(std::move(tag));
        if (!style.empty()) {
            for (std::size_t i = 0; i < style.size();) {
                std::size_t semi = style.find(';', i), colon = style.find(':', i);
                // The last declaration may lack its semicolon; the end of the text then serves as
                // one, and i moves past the size to stop the loop.
                if (semi == std::string::npos) semi = style.size();
                n->setStyle(trim(style.substr(i, colon - i)), trim(style.substr(colon + 1, semi - colon - 1)));
                i = semi + 1;
            }
        }
        doc.root().appendChild(n);
        return n;
    }
    static std::string trim(std::string s) {
        while (!s.empty() && s.front() == ' ') s.erase(s.begin());
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    static Event key(std::string k, bool shift = false, bool ctrl = false) {
        return Event{.type = EventType::KeyDown, .key = std::move(k), .shift = shift, .ctrl = ctrl};
    }
    static void send(Node& n, Event e) {
        // Both targets are the receiving node. To imitate an event that came from elsewhere, a
        // test fills in the target and calls handleEvent() itself.
        e.target = e.currentTarget = &n;
        n.handleEvent(e);
    }
    static void press(Node& n, EventType type, float x, float y, bool shift = false) {
        send(n, Event{.type = type, .x = x, .y = y, .shift = shift});
    }
    static void focus(Node& n) {
        // The state changes before the event goes out, so listeners already see the node as
        // focused.
        n.setState(Node::kFocus, true);
        send(n, Event{.type = EventType::Focus});
    }
    static void blur(Node& n) {
        n.setState(Node::kFocus, false);
        send(n, Event{.type = EventType::Blur});
    }
    // Counts the events of each type a node receives.
    void record(Node& n, std::vector<EventType> types) {
        for (EventType t : types) n.addEventListener(t, [this](Event& e) { seen.push_back(e.type); });
    }
    // Types in order of arrival, from all the recorded nodes together.
    std::vector<EventType> seen;
};

}  // namespace platform::ui
