// The one services scope: every slot filled while it lives, every slot empty
// after, one scope at a time, and a clear error for a service it lacks.
#include "corvelle/services/ServiceScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "corvelle/divers/CacheLocalNyx.h"
#include "corvelle/divers/UtilHTML.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/events/EventDispatcher.h"

namespace {

// The members are built from top to bottom and each one takes references to those above it, so
// their order matters: the client needs the loop, the document the measurer, the dispatcher the
// document. The temporary file is removed both before and after each test, so no stored key passes
// from one test to the next.
class ServiceScopeTest : public ::testing::Test {
protected:
    ServiceScopeTest() { std::filesystem::remove(chemin); }
    ~ServiceScopeTest() override { std::filesystem::remove(chemin); }

    // The set holds addresses of the fixture's members, and its two callbacks capture the fixture,
    // so a scope built from it must end before the fixture does. No frame ticker or renderer is
    // given.
    ServiceSet services() {
        return {.loop = &boucle, .http = &http, .store = &stockage,
                .overlay = {.document = &doc, .layer = &doc.root(), .events = &evenements,
                            .controls = {.measurer = &mesure}, .imageBase = "http://images/"},
                .webRoot = "http://web/",
                .openLink = [this](const std::string& a) { liens.push_back(a); },
                .effectPlayer = [this](const std::string& nom, double) { effets.push_back(nom); }};
    }

    // The process id keeps test processes that run at the same time on separate files.
    std::string chemin = (std::filesystem::temp_directory_path() / ("brl-scope-" + std::to_string(getpid()))).string();
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    platform::KeyValueStore stockage{chemin};
    platform::ui::FixedTextMeasurer mesure;
    platform::ui::Document doc{mesure, platform::ui::DocumentOptions{}};
    platform::ui::EventDispatcher evenements{doc};
    std::vector<std::string> liens, effets;
};

TEST_F(ServiceScopeTest, FillsEverySlotWhileItLivesAndEmptiesThemAfter) {
    {
        // The inner block ends the scope while the fixture's own objects are still alive, so the
        // checks after it see what the scope's destructor did and nothing else.
        ServiceScope portee(services());
        EXPECT_TRUE(ServiceScope::active());
        EXPECT_EQ(Brindle::document, &doc);
        EXPECT_EQ(Brindle::coucheInterface, &doc.root());
        EXPECT_EQ(Brindle::boucle, &boucle);
        EXPECT_EQ(Brindle::baseImage, "http://images/");
        EXPECT_EQ(I_ChampTexte::servicesControles.measurer, &mesure);
        EXPECT_EQ(I_ChampTexte::evenements, &evenements);
        EXPECT_EQ(&ServiceScope::loop(), &boucle);
        EXPECT_EQ(&ServiceScope::http(), &http);
        // The call comes back through the set's effect callback, which drops the number and
        // records only the name.
        Brindle::jouerEffet("clic", 1);
        EXPECT_EQ(effets, std::vector<std::string>{"clic"});
        EXPECT_TRUE(UtilHTML::ouvrirLien("https://example.org/"));
        EXPECT_EQ(liens, std::vector<std::string>{"https://example.org/"});
        CacheLocalNyx::enregistrer("cle", "valeur");
        EXPECT_EQ(stockage.get("cle"), "valeur") << "the engine writes to the scope's storage";
    }
    EXPECT_FALSE(ServiceScope::active());
    EXPECT_EQ(Brindle::document, nullptr);
    EXPECT_EQ(Brindle::coucheInterface, nullptr);
    EXPECT_EQ(Brindle::boucle, nullptr);
    EXPECT_TRUE(Brindle::baseImage.empty());
    EXPECT_FALSE(Brindle::lecteurEffet);
    EXPECT_EQ(I_ChampTexte::servicesControles.measurer, nullptr);
    EXPECT_EQ(I_ChampTexte::evenements, nullptr);
    // The key was written above and the fixture's store is still open, so an empty result means
    // the cache has let go of the store, not that the key is missing.
    EXPECT_FALSE(CacheLocalNyx::recup("cle")) << "no storage once the scope is gone";
    EXPECT_FALSE(UtilHTML::ouvrirLien("https://example.org/"));
    // Still the one link from inside the scope: the refused call did not reach the callback.
    EXPECT_EQ(liens.size(), 1u);
}

TEST_F(ServiceScopeTest, ASecondScopeIsRefusedAndTheFirstKeepsItsSlots) {
    ServiceScope premiere(services());
    platform::ui::Document autre(mesure, platform::ui::DocumentOptions{});
    // The second set differs only in its document, so a refused scope that had already filled a
    // slot would show up as the other document in Brindle.
    ServiceSet seconde = services();
    seconde.overlay.document = &autre;
    // Braces are needed here: with parentheses the statement would declare a new variable called
    // seconde instead of building a scope from the set.
    EXPECT_THROW(ServiceScope{seconde}, std::logic_error);
    EXPECT_EQ(Brindle::document, &doc);
    EXPECT_EQ(&ServiceScope::loop(), &boucle);
}

TEST_F(ServiceScopeTest, AMissingServiceIsNamed) {
    const std::vector<std::pair<std::function<void()>, std::string>> acces = {
        {[] { ServiceScope::loop(); }, "no event loop"},
        {[] { ServiceScope::http(); }, "no HTTP client"},
        {[] { ServiceScope::ticker(); }, "no frame ticker"},
        {[] { ServiceScope::renderer(); }, "no renderer"},
        {[] { ServiceScope::store(); }, "no storage"},
    };
    // Turns a call into its error text, or a marker when it succeeds. Another type of exception is
    // not caught and fails the test.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const MissingService& e) {
            return std::string(e.what());
        }
        return std::string("<nothing thrown>");
    };
    for (const auto& [f, nom] : acces) EXPECT_EQ(message(f), nom + ": build a services scope first");

    // With a scope alive but only the loop supplied, the text changes from asking for a scope to
    // saying which service this one lacks.
    ServiceScope portee({.loop = &boucle});
    EXPECT_EQ(message([] { ServiceScope::renderer(); }), "no renderer: the services scope was built without one");
    EXPECT_EQ(message([] { ServiceScope::loop(); }), "<nothing thrown>");
    // Unlike store(), this accessor answers an absent store with null instead of throwing.
    EXPECT_EQ(ServiceScope::storeIfAny(), nullptr);
}

}  // namespace
