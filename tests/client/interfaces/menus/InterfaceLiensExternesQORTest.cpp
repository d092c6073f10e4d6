/*
 * Shows the external links bar in a stand-alone interface layer and drives its buttons with
 * simulated clicks. The fixture replaces the page services so that the bar attaches to the test's
 * own layer and opened links land in a vector instead of a browser. The bar lives in a static
 * instance, which is cleared on both sides of each test.
 */
#include "client/interfaces/menus/InterfaceLiensExternesQOR.h"

#include <string>
#include <vector>

#include "BrindleFixture.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/divers/UtilHTML.h"
#include "corvelle/interface/brindle/I_Image.h"

namespace {

class InterfaceLiensExternesQORTest : public BrindleFixture {
protected:
    void SetUp() override {
        ConfigQOR::DATA_BRLQOR = "http://contenu.test/";
        ConfigQOR::VERSION = "7";
        racine().appendChild(couche);
        auto services = servicesPage();
        // The services hold a raw pointer, so couche has to stay alive as long as the scope does;
        // the fixture member keeps it.
        services.overlay.layer = couche.get();
        services.openLink = [this](const std::string& a) { ouverts.push_back(a); };
        remplacerPortee(std::move(services));
        InterfaceLiensExternesQOR::instance = nullptr;
    }
    void TearDown() override {
        // The bar is let go while the services it was shown with are still in place.
        InterfaceLiensExternesQOR::instance = nullptr;
        portee.reset();
    }

    std::shared_ptr<platform::ui::Node> couche = platform::ui::Node::create("div");
    std::vector<std::string> ouverts;
};

TEST_F(InterfaceLiensExternesQORTest, EmptyRowAtTheTopLeftOfTheInterfaceLayer) {
    InterfaceLiensExternesQOR::afficher();
    // Showing twice must leave a single bar, which the child count of 1 below confirms.
    InterfaceLiensExternesQOR::afficher();
    const auto& barre = *InterfaceLiensExternesQOR::instance;
    EXPECT_TRUE(InterfaceLiensExternesQOR::estAffiche());
    EXPECT_EQ(barre.elementHTML->parent(), couche.get());
    EXPECT_EQ(couche->children().size(), 1u);
    EXPECT_TRUE(barre.estEnModeLigne);
    EXPECT_TRUE(barre.elementHTML->children().empty()) << "this build adds no buttons";
    EXPECT_EQ(styleDe(*barre.elementHTML, "position"), "absolute");
    EXPECT_EQ(styleDe(*barre.elementHTML, "left"), "10px");
    EXPECT_EQ(styleDe(*barre.elementHTML, "top"), "10px");
    EXPECT_EQ(styleDe(*barre.elementHTML, "z-index"), "0");
}

TEST_F(InterfaceLiensExternesQORTest, ButtonsShowTheirPictureAndOpenTheirLinkOutside) {
    InterfaceLiensExternesQOR::afficher();
    auto& barre = *InterfaceLiensExternesQOR::instance;
    auto avecLien = barre.ajouterBouton("forum", "https://forum.example.org/");
    auto sansLien = barre.ajouterBouton("carte");
    // The address is the content base, "interface/bouton-", the button's name, ".png" and the
    // version: "forum" with version 7 ends in bouton-forum.png?v=7.
    EXPECT_EQ(avecLien->adresse(), "http://contenu.test/interface/bouton-forum.png?v=7");
    EXPECT_EQ(sansLien->adresse(), "http://contenu.test/interface/bouton-carte.png?v=7");
    EXPECT_EQ(barre.elementHTML->children().size(), 2u);

    envoyer(*avecLien->image, platform::ui::EventType::Click);
    envoyer(*sansLien->image, platform::ui::EventType::Click);
    // Both pictures were clicked, yet one address was recorded: a button made without a link opens
    // nothing, and it gets no pointer cursor either.
    EXPECT_EQ(ouverts, std::vector<std::string>{"https://forum.example.org/"});
    EXPECT_EQ(styleDe(*avecLien->elementHTML, "cursor"), "pointer");
    EXPECT_EQ(styleDe(*sansLien->elementHTML, "cursor"), "<none>");
}

}  // namespace
