/*
 * Checks the login page by what ends up on the screen: it draws the page into a texture, reads the
 * pixels back and compares pictures region by region. One test compares the page with and without
 * its window, the other the window before and after a visit to account creation. Both wait for the
 * pictures to load and the fade-in to finish, since a picture taken earlier would differ for
 * reasons of timing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "LoginFixture.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/interfaces/login/FenetreCreationCompteQOR.h"
#include "client/interfaces/login/FenetreLoginQOR.h"
#include "client/interfaces/login/TexteSplashQOR.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "client/interfaces/login/Visibilite.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/ui/ImageStore.h"

namespace {

using platform::gfx::Image;

class LoginRenduTest : public LoginFixture {
protected:
    // Runs a frame, then hangs the page's drawing under a temporary container for the render. It
    // is taken out again before that container is destroyed, so the page can be drawn repeatedly.
    Image dessiner() {
        image();
        auto scene = platform::gfx::Container::create();
        scene->addChild(page->rendu());
        rendu->render(*scene, *cible);
        scene->removeChildren();
        return rendu->readPixels(*cible);
    }
    bool regle(const std::string& adresse) {
        const auto* e = page->images().find(adresse);
        // A picture that failed to load also counts as settled, while one not yet requested does
        // not. The wait therefore ends on a failed load, and it is left to the pixel checks to
        // notice it.
        return e && e->state != platform::ui::ImageStore::State::Loading;
    }
    // Mean distance of the channels over a w x h block at (x, y).
    static double ecart(const Image& a, const Image& b, int x, int y, int w, int h) {
        // Shifts 8, 16 and 24 pick blue, green and red; alpha in the low byte is left out. For one
        // pixel, 0x102030FF against 0x162030FF gives 6 / 3 = 2. The block must lie inside both
        // images and not be empty, as a zero area divides by zero.
        double somme = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                for (int k = 8; k < 32; k += 8)
                    somme += std::abs(int(a.pixel(i, j) >> k & 0xFF) - int(b.pixel(i, j) >> k & 0xFF));
        return somme / (w * h * 3);
    }

    std::shared_ptr<platform::gfx::RenderTexture> cible = platform::gfx::RenderTexture::create(LARGEUR, HAUTEUR);
};

TEST_F(LoginRenduTest, TheLoginWindowIsDrawnWithItsTitleAndFieldsOverTheBackground) {
    // The fixture's afficher() is not used here because it runs a frame; the opacity has to be
    // read before the fade has moved on.
    connecter();
    InterfaceLoginQOR::afficher(true);
    auto& login = *InterfaceLoginQOR::instance;
    EXPECT_LT(std::stod(styleDe(*login.page->elementHTML, "opacity")), 0.1) << "fades in from nothing";
    attendre([&] {
        return regle(ConfigQOR::RESSOURCE + "bois2.png") && regle(ConfigQOR::DATA_BRLQOR + "interface/fond-titre.png") &&
               regle(BRLOdyssey::recupImageDistance("interface/intro/fond.jpg")) &&
               regle(BRLOdyssey::recupImageDistance("interface/intro/herbe.png"));
    }, 20000);
    patienter(InterfaceLoginQOR::DUREE_APPARITION_MS + 200);  // the fade-in and the name font
    EXPECT_EQ(styleDe(*login.page->elementHTML, "opacity"), "1");
    const Image avec = dessiner();
    // These boxes are copies, taken while the window is shown, because hiding it below may change
    // the layout they come from.
    const auto splash = login.splash->element()->elementHTML->box();
    const auto fenetre = login.login->fenetre->elementHTML->box();
    const auto titre = login.login->fenetre->titre->elementHTML->box();
    const auto champ = login.login->champPseudo->elementHTML->box();
    montrerElement(*login.login->fenetre, false);
    const Image sans = dessiner();

    // With a 1280 x 720 page this expects a width of 344, a centre at 640 and a top at 390; the
    // logo should be 832 wide and centred at 580.
    EXPECT_NEAR(fenetre.width, 320 + 2 * 12, 1) << "320 px inside the wood's padding";
    EXPECT_NEAR(fenetre.pageX + fenetre.width / 2, LARGEUR / 2.f, 1);
    EXPECT_NEAR(fenetre.pageY, HAUTEUR / 2.f + 30, 1) << "half height, below the title's room";
    const auto& logo = login.logo->elementHTML->box();
    EXPECT_NEAR(logo.width, LARGEUR * 0.65, 1);
    EXPECT_NEAR(logo.pageX + logo.width / 2, LARGEUR / 2.f - 60, 1);
    EXPECT_GT(logo.height, 0) << "the logo keeps its picture's proportions";
    // Takes the middle half of the plate's width, away from its ends.
    EXPECT_GT(ecart(avec, sans, int(titre.pageX + titre.width / 4), int(titre.pageY), int(titre.width / 2),
                    int(titre.height)), 20) << "title plate";
    EXPECT_GT(ecart(avec, sans, int(champ.pageX), int(champ.pageY), int(champ.width), int(champ.height)), 20)
        << "name field";
    // A patch at the lower left, clear of the window. It must hardly differ between the two
    // pictures, so the differences above come from the window and not from a moving background.
    EXPECT_LT(ecart(avec, sans, 40, HAUTEUR - 60, 100, 40), 1) << "the background elsewhere";
    // The joke: yellow letters in its view, which lies on the screen.
    int jaunes = 0;
    // Keeps the pixel loop below inside the image at the top and right.
    ASSERT_GE(splash.pageY, 0);
    ASSERT_LE(splash.pageX + splash.width, LARGEUR);
    for (int y = int(splash.pageY); y < int(splash.pageY + splash.height); ++y)
        for (int x = int(splash.pageX); x < int(splash.pageX + splash.width); ++x) {
            const std::uint32_t c = avec.pixel(x, y);
            // Yellow means strong red and green with little blue: 0xFFFF00FF counts, while white
            // fails on its blue of 255.
            jaunes += (c >> 24) > 200 && (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 80;
        }
    EXPECT_GT(jaunes, 200);
    // The empty name field, right of its placeholder: the field's own dark brown.
    const std::uint32_t p = avec.pixel(int(champ.pageX + champ.width * 0.75), int(champ.pageY + champ.height / 2));
    // Each channel may be off by 12, so red may lie between 28 and 52 around 0x28 = 40.
    EXPECT_NEAR(int(p >> 24), 0x28, 12);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 0x1B, 12);
    EXPECT_NEAR(int(p >> 8 & 0xFF), 0x12, 12);
}

// Whatever the creation window took from the login window, cancelling gives back:
// its title, its two buttons' labels and its footer are drawn as before.
TEST_F(LoginRenduTest, CancellingTheCreationWindowBringsTheLoginWindowBackWhole) {
    auto& login = afficher();
    attendre([&] {
        return regle(ConfigQOR::RESSOURCE + "bois2.png") && regle(ConfigQOR::DATA_BRLQOR + "interface/fond-titre.png") &&
               regle(BRLOdyssey::recupImageDistance("interface/intro/fond.jpg"));
    }, 20000);
    patienter(InterfaceLoginQOR::DUREE_APPARITION_MS + 200);
    const auto& f = *login.login;
    // The parts are held by reference, so after the cancel the same elements are measured again;
    // their first boxes are copied into boites because layout will change them.
    const struct {
        const char* nom;
        const I_Element& element;
    } parties[] = {{"title", *f.fenetre->titre}, {"login button", *f.boutonLogin},
                   {"create button", *f.boutonCreerCompte}, {"player count", *f.texteNbJoueur},
                   {"version", *f.texteVersion}};
    const Image avant = dessiner();
    std::vector<platform::ui::LayoutBox> boites;
    for (const auto& p : parties) boites.push_back(p.element.elementHTML->box());

    cliquer(*f.boutonCreerCompte);
    attendre([&] { return login.affichageEnCours == TypeAffichage::CREATION_COMPTE; });
    patienter(200);
    // The picture is not kept. Drawing it makes sure the creation window has really been laid out
    // and shown before it is cancelled.
    dessiner();
    cliquer(*login.creation->boutonAnnuler);
    ASSERT_EQ(login.affichageEnCours, TypeAffichage::LOGIN);
    page->evenements().pointerMove(1, 1);  // the login button now lies under Cancel: no hover look
    patienter(200);
    const Image apres = dessiner();

    for (std::size_t i = 0; i < boites.size(); ++i) {
        SCOPED_TRACE(parties[i].nom);
        const auto& b = parties[i].element.elementHTML->box();
        // Position and width may shift by a pixel. The area check then makes sure there is
        // something to compare, since two empty parts would agree without showing anything.
        EXPECT_NEAR(b.pageX, boites[i].pageX, 1);
        EXPECT_NEAR(b.pageY, boites[i].pageY, 1);
        EXPECT_NEAR(b.width, boites[i].width, 1);
        EXPECT_GT(b.width * b.height, 0);
        EXPECT_LT(ecart(avant, apres, int(b.pageX), int(b.pageY), int(b.width), int(b.height)), 2);
    }
}

}  // namespace
