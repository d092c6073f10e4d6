#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/Node.h"
#include "platform/ui/events/EventDispatcher.h"

namespace platform::ui {

// A 400 x 300 document of absolutely placed boxes, with a dispatcher and a log
// of the events that the watched nodes receive ("type node", with the related
// node where there is one: "mouseout a>b").
class EventsFixture : public ::testing::Test {
protected:
    EventsFixture() {
        doc.addStyleSheet(StyleSheet::parse(
            "* { margin: 0; padding: 0; border: 0 solid; } body { display: block; }"
            "div, button, input, select { display: block; position: absolute; }"
            ".none { pointer-events: none; }"));
        doc.root().setId("root");
    }

    // A box at (x, y) of its parent, `w` x `h`, named `id`.
    std::shared_ptr<Node> box(Node& parent, const std::string& id, float x, float y, float w, float h,
                              const std::string& tag = "div") {
        auto n = Node::create(tag);
        n->setId(id);
        n->setStyle("left", std::to_string(x) + "px");
        n->setStyle("top", std::to_string(y) + "px");
        n->setStyle("width", std::to_string(w) + "px");
        n->setStyle("height", std::to_string(h) + "px");
        parent.appendChild(n);
        return n;
    }

    static std::string name(const Node* n) { return n ? (n->id().empty() ? n->tag() : n->id()) : "null"; }

    // Logs every event of these types reaching `n` (as currentTarget).
    void watch(Node& n, std::initializer_list<EventType> types) {
        for (EventType t : types)
            n.addEventListener(t, [this, &n](Event& e) {
                std::string line = std::string(eventName(e.type)) + " " + name(&n);
                if (e.target != &n) line += "@" + name(e.target);
                if (e.relatedTarget || e.type == EventType::PointerOver || e.type == EventType::PointerOut)
                    line += ">" + name(e.relatedTarget);
                log.push_back(line);
            });
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    bool click(float x, float y) {
        bool down = events.pointerButton(x, y, platform::PointerButton::Left, true);
        bool up = events.pointerButton(x, y, platform::PointerButton::Left, false);
        return down && up;
    }
    bool keyDown(std::string key, bool shift = false) {
        platform::KeyEvent k;
        k.key = key;
        k.code = key;
        k.down = true;
        k.shift = shift;
        return events.key(k);
    }

    FixedTextMeasurer measurer;
    Document doc{measurer, DocumentOptions{400.f, 300.f, 20.f, 0.f}};
    EventDispatcher events{doc};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace platform::ui
