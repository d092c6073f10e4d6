#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/services/ServiceScope.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

// A headless page (1280 x 720, root font 20 px) with a services scope on it,
// a real loop for timers and a record of the effects played. A fixture that
// needs more services replaces the scope with one built on servicesPage().
class BrindleFixture : public ::testing::Test {
protected:
    BrindleFixture() : doc(measurer, platform::ui::DocumentOptions{}) {
        portee = std::make_unique<ServiceScope>(servicesPage());
    }

    ServiceSet servicesPage() {
        return {.loop = &boucle,
                .overlay = {.document = &doc, .controls = {.measurer = &measurer}},
                .effectPlayer = [this](const std::string& nom, double volume) { sons.emplace_back(nom, volume); }};
    }

    // The previous scope ends first: one lives at a time.
    void remplacerPortee(ServiceSet services) {
        portee.reset();
        portee = std::make_unique<ServiceScope>(std::move(services));
    }

    platform::ui::Node& racine() { return doc.root(); }

    // Delivers an event at the target and bubbles it to the root, as the page does.
    void envoyer(platform::ui::Node& cible, platform::ui::EventType type, float x = 0, float y = 0) {
        platform::ui::Event e;
        e.type = type;
        e.target = &cible;
        e.x = x;
        e.y = y;
        for (platform::ui::Node* n = &cible; n && !e.propagationStopped; n = n->parent()) {
            e.currentTarget = n;
            n->handleEvent(e);
            if (!platform::ui::eventBubbles(type)) break;
        }
    }

    platform::ui::FixedTextMeasurer measurer;
    platform::ui::Document doc;
    platform::EventLoop boucle;
    std::vector<std::pair<std::string, double>> sons;
    std::unique_ptr<ServiceScope> portee;
};

inline std::string styleDe(const platform::ui::Node& n, std::string_view nom) {
    const std::string* v = n.style(nom);
    return v ? *v : std::string("<none>");
}
