/*
 * Compares the stable window, with three pets and one selected, against a stored picture, then
 * checks its measurements separately so that a wrong size is reported as a number. The pets are
 * plain coloured squares from the stub texture source.
 */
#include "client/interfaces/ecurie/InterfaceEcurie.h"

#include "../RenduFenetreFixture.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/traduction/TradNyx.h"

#include <map>
#include <utility>
#include <vector>

namespace {


class InterfaceEcurieRendu : public RenduFenetreFixture {
protected:
    void SetUp() override {
        RenduFenetreFixture::SetUp();
        textures.regles = {{"pet0", 40, 70, 0xE08A3CFF}, {"pet1", 60, 40, 0x7BBD40FF}, {"pet2", 30, 30, 0x6C77C0FF}};
        // Keeps the sizes by fragment so that each creature can be anchored at the feet of the
        // very picture the stub will make.
        for (const auto& r : textures.regles) tailles[r.fragment] = {r.largeur, r.hauteur};
        for (const auto& [cle, texte] : std::vector<std::pair<std::string, std::string>>{
                 {"ecurie", "Stable"}, {"ecurie.invoquerFamilier", "Call out"},
                 {"ecurie.rappelerFamilier", "Send back"}, {"texte.nom", "Name"}})
            TradNyx::ajouterTexteLangue("en", cle, texte);
        TradNyx::selectionnerLangue("en");
        InterfaceEcurie::instance = nullptr;
    }
    std::map<std::string, std::pair<int, int>> tailles;
    void TearDown() override {
        // The window is released before the base TearDown and before the services it was shown
        // with are destroyed.
        InterfaceEcurie::instance = nullptr;
        TradNyx::resetCache();
        RenduFenetreFixture::TearDown();
    }
};

TEST_F(InterfaceEcurieRendu, ThreePetsTheSecondSelected) {
    DonneeEcurie e;
    for (int i = 0; i < 3; ++i)
        e.familiers.push_back({i, "Pet " + std::to_string(i), essai::creature("pet" + std::to_string(i) + ".png", tailles["pet" + std::to_string(i)].first,
                                                          tailles["pet" + std::to_string(i)].second)});
    e.familierEnCours = 1;
    InterfaceEcurie::afficher(e);
    // A first showing preselects nothing, even with a pet out, so the selection is made here.
    InterfaceEcurie::instance->selectionner(1);
    ASSERT_TRUE(attendreImages({}));
    const platform::gfx::Image image = dessiner();
    EXPECT_TRUE(platform::gfx::test::matchesGolden(image, "ecurie", 8));

    const auto& fenetre = InterfaceEcurie::instance->elementHTML->box();
    // Its 0.2em margin and its padding come on top of the centring and of 22em.
    EXPECT_NEAR(fenetre.pageX + fenetre.width / 2, LARGEUR / 2.f + 4, 1.f);
    // With 20 px to the em, 22em is 440, and 12 px of padding above and below makes 464.
    EXPECT_NEAR(fenetre.height, 22 * 20.f + 24, 1.f);
    // The call button, last in the window, inside it.
    const auto& bouton = InterfaceEcurie::instance->boutonAppel->elementHTML->box();
    EXPECT_LE(bouton.pageY + bouton.height, fenetre.pageY + fenetre.height - 12);
    // Without its padding the width must lie between 38em and 52em, 760 to 1040 px, give or take
    // one.
    EXPECT_GE(fenetre.width - 24, 38 * 20.f - 1);
    EXPECT_LE(fenetre.width - 24, 52 * 20.f + 1);
    // The shift drops the alpha byte; the corner must still show the plain scene.
    EXPECT_EQ(image.pixel(4, 4) >> 8, FOND);
}

}  // namespace
