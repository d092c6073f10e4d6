/*
 * Draws the profile window for one full record and checks it as a whole against a golden image,
 * then by layout and single pixels. SetUp supplies plain-coloured textures and the English labels,
 * the test fills a record and shows it, and drawing waits until the window's pictures have
 * arrived. The colours given to the textures are the ones looked for later in the drawn view.
 */
#include "client/interfaces/joueur/InterfaceJoueurQOR.h"

#include "../RenduFenetreFixture.h"
#include "client/interfaces/joueur/FicheJoueurQOR.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/traduction/TradNyx.h"

#include <utility>
#include <vector>

namespace {

class InterfaceJoueurQORRendu : public RenduFenetreFixture {
protected:
    void SetUp() override {
        RenduFenetreFixture::SetUp();
        // Width, height and RGBA colour per texture name. The pixel checks shift right by 8 to
        // drop the alpha byte, so 0xE08A3CFF is compared as 0xE08A3C.
        textures.regles = {{"perso", 60, 120, 0xE08A3CFF}, {"familier", 40, 40, 0x7BBD40FF}};
        for (const auto& [cle, texte] : std::vector<std::pair<std::string, std::string>>{
                 {"texte.profil", "Profile"}, {"talents", "Talents"}, {"inventory", "Inventory"},
                 {"texte.dateInscription", "Joined"}, {"texte.genre", "Gender"}, {"texte.tribu", "Tribe"},
                 {"texte.fille", "Girl"}, {"profil.niveau", "Level:"}, {"profil.familiers", "Pets:"},
                 {"profil.titreEnCours", "Title:"}, {"titre.0", "No title"}, {"titre.3", "Baker"}})
            TradNyx::ajouterTexteLangue("en", cle, texte);
        TradNyx::selectionnerLangue("en");
        // The window is a static instance; clearing it here and in TearDown keeps one test's
        // window out of the next.
        InterfaceJoueurQOR::instance = nullptr;
    }
    void TearDown() override {
        InterfaceJoueurQOR::instance = nullptr;
        TradNyx::resetCache();
        RenduFenetreFixture::TearDown();
    }
};

TEST_F(InterfaceJoueurQORRendu, OwnProfileWithItsPet) {
    DonneeProfilJoueur p;
    p.localPlayer = p.modificationPossible = true;
    p.nom = "Ana#0042";
    p.clip = essai::creature("perso.png", 60, 120);
    p.familier = essai::creature("familier.png", 40, 40);
    p.fond = 2;
    p.metierPrincipal = 1;
    p.metierSecondaire = 3;
    p.dateInscription = 1700000000;
    p.genre = 1;
    p.tribu = "Loutres";
    p.niveau = 12;
    p.nombreFamiliers = 3;
    p.titres = {3};
    InterfaceJoueurQOR::afficher(p);
    // Both trade icons, the background and the wood must be there first, or the golden image would
    // be compared with a half-filled window.
    ASSERT_TRUE(attendreImages({"ressources/bois2.png", "content/interface/profil/f2.png?v=1.2.1",
                                "content/interface/metiers/icone-metier-1.png?v=1.2.1",
                                "content/interface/metiers/icone-metier-3.png?v=1.2.1"}));
    const platform::gfx::Image image = dessiner();
    EXPECT_TRUE(platform::gfx::test::matchesGolden(image, "profil-joueur", 8));

    const auto& fenetre = InterfaceJoueurQOR::instance->elementHTML->box();
    EXPECT_NEAR(fenetre.pageX + fenetre.width / 2, LARGEUR / 2.f, 1.f) << "centred across";
    // The title band's top margin comes on top of the centring.
    EXPECT_NEAR(fenetre.pageY + fenetre.height / 2, HAUTEUR * 0.4f + 30, 1.f) << "at 40 % down";
    EXPECT_NEAR(fenetre.width, 800 + 2 * 12, 1.f) << "800 inside its padding";
    const auto& vue = InterfaceJoueurQOR::instance->vuePersonnage->elementHTML->box();
    // The character and its pet, drawn by the live view over the background.
    EXPECT_EQ(image.pixel(int(vue.pageX + 2.75f * 337 / 5), int(vue.pageY + 310 - 50 - 60)) >> 8, 0xE08A3Cu);
    // The sample lies at x = 1.75 * 337 / 5, about 118, and y = 310 - 40 - 20 = 250: half the
    // pet's 40 px height above its position at 270. The character's sample works the same way,
    // with x about 185 and y = 260 - 60 = 200.
    EXPECT_EQ(image.pixel(int(vue.pageX + 1.75f * 337 / 5), int(vue.pageY + 310 - 40 - 20)) >> 8, 0x7BBD40u);
    // The corner lies outside the window and must keep the plain background.
    EXPECT_EQ(image.pixel(4, 4) >> 8, FOND);
}

}  // namespace
