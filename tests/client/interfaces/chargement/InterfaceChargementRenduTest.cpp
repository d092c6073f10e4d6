/*
 * Shows the loading screen on a real page and checks it from outside, by the pixels it paints and
 * by its answer to presses and keys. SetUp installs the clock and the services before showing the
 * screen, and TearDown takes them down in the opposite direction. The drawing test waits for the
 * logo before it reads pixels, while the input test needs no picture and counts calls of the end
 * callback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "OffscreenRenderer.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"
#include "support/PackageSheet.h"

namespace {

constexpr int kLargeur = 640, kHauteur = 360;
constexpr std::uint32_t kFond = 0x111111, kVert = 0x7BBD40;

// Compares colour channels only. The pixel keeps its alpha in the low byte, so its shifts 8, 16
// and 24 pair with 0, 8 and 16 in rgb: 0x7BBD40FF matches 0x7BBD40. The tolerance applies to each
// channel separately.
bool proche(std::uint32_t rgba, std::uint32_t rgb, int tolerance = 3) {
    for (int decalage = 8; decalage < 32; decalage += 8)
        if (std::abs(int(rgba >> decalage & 0xFF) - int(rgb >> (decalage - 8) & 0xFF)) > tolerance) return false;
    return true;
}

// The screen on the real page, with the game logo from the local server,
// painted offscreen and pressed through the page's own input routing.
class InterfaceChargementRendu : public ::testing::Test {
protected:
    void SetUp() override {
        // The magenta clear colour is far from both expected colours, so any part of the window
        // the screen left unpainted would fail the comparisons.
        rendu = platform::gfx::test::OffscreenRenderer::renderer(0xFF00FF);
        ASSERT_TRUE(rendu);
        rendu->resize(kLargeur, kHauteur);
        ConfigQOR::RESSOURCE = hote() + "ressources/";
        page = std::make_unique<PageBrindle>(boucle, http, PageBrindle::Options{
            .largeur = float(kLargeur), .hauteur = float(kHauteur), .feuille = packageStyleSheet(),
            .baseRessources = hote() + "ressources/", .baseContenu = hote() + "content/"});
        AnimMath::horloge = [this] { return temps; };
        portee = std::make_unique<GameServiceScope>(ServiceSet{.loop = &boucle, .http = &http, .ticker = &ticker,
                                                               .renderer = rendu.get(), .overlay = page->services()});
        // With automatic finishing off, the end callback is left to a press or a key.
        InterfaceChargementQOR::defPeutFinirAuto(false);
        InterfaceChargementQOR::afficher();
    }
    void TearDown() override {
        // The screen goes first, while its services still exist. The page goes last because portee
        // was given its overlay services; left to the reverse order of the members, page would be
        // destroyed before portee. The clock captures this fixture, so it must not outlive it.
        InterfaceChargementQOR::instance.reset();
        portee.reset();
        AnimMath::horloge = nullptr;
        page.reset();
    }

    std::string hote() const { return "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/"; }
    platform::gfx::Image dessiner() {
        page->miseAJour();
        auto scene = platform::gfx::Container::create();
        scene->addChild(page->rendu());
        auto cible = platform::gfx::RenderTexture::create(kLargeur, kHauteur);
        rendu->render(*scene, *cible);
        return rendu->readPixels(*cible);
    }

    ServerProcess serveur;
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    platform::FrameTicker ticker;
    std::int64_t temps = 1000;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    std::unique_ptr<GameServiceScope> portee;
    std::unique_ptr<PageBrindle> page;
};

TEST_F(InterfaceChargementRendu, DarkPageWithTheLogoBetweenTwoGreenLines) {
    InterfaceChargementQOR::defTexte("Loading...");
    const std::string adresseLogo = hote() + "ressources/game_logo.png";
    // find gives nothing until the page has asked for the logo, hence the update on each pass. A
    // failed load also ends the wait and is left to the checks below.
    ASSERT_TRUE(boucle.runUntil([&] {
        page->miseAJour();
        const auto* e = page->images().find(adresseLogo);
        return e && e->state != platform::ui::ImageStore::State::Loading;
    }, 20000));
    const platform::gfx::Image image = dessiner();

    EXPECT_TRUE(proche(image.pixel(2, 2), kFond)) << std::hex << image.pixel(2, 2);
    EXPECT_TRUE(proche(image.pixel(kLargeur - 3, kHauteur - 3), kFond));
    const auto& logo = InterfaceChargementQOR::instance->logo()->elementHTML->box();
    EXPECT_EQ(logo.width, float(kLargeur)) << "as wide as the window, under its 1127 px cap";
    EXPECT_NEAR(logo.height, kLargeur * 400.0 / 1100, 1) << "the picture keeps its proportions";
    // haut - 1 is the last row above the logo and bas the first one under it. Finding the
    // background again at haut - 3 limits the upper line to two rows.
    const int haut = int(logo.pageY), bas = int(logo.pageY + logo.height);
    // Sampling near both edges as well as in the middle shows that the lines span the window.
    for (int x : {1, kLargeur / 2, kLargeur - 2}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(proche(image.pixel(x, haut - 1), kVert)) << std::hex << image.pixel(x, haut - 1);
        EXPECT_TRUE(proche(image.pixel(x, bas), kVert)) << std::hex << image.pixel(x, bas);
        EXPECT_TRUE(proche(image.pixel(x, haut - 3), kFond));
    }
    int peints = 0;
    for (int y = haut; y < bas; ++y)
        for (int x = 0; x < kLargeur; ++x) peints += !proche(image.pixel(x, y), kFond, 8);
    // A tenth of the logo's box must differ from the background: with about 233 rows of 640
    // pixels, some 14,900 pixels.
    EXPECT_GT(peints, kLargeur * (bas - haut) / 10) << "the logo is drawn";
}

TEST_F(InterfaceChargementRendu, ThePageRoutesPressesAndKeysToTheArmedScreen) {
    int fins = 0;
    InterfaceChargementQOR::finChargement([&] { ++fins; });
    page->miseAJour();
    auto& evenements = page->evenements();
    EXPECT_TRUE(evenements.pointerButton(5, 5, platform::PointerButton::Left, true))
        << "the screen takes the press: nothing reaches the game beneath";
    evenements.pointerButton(5, 5, platform::PointerButton::Left, false);
    // Counted after the release, so the test does not settle whether the press or the release ends
    // the screen.
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(InterfaceChargementQOR::instance->fermetureEnCours());

    // Shown again while it is still closing, the screen has to accept a new callback. Both
    // callbacks add to the same counter, so 2 also means that the first one did not run again.
    InterfaceChargementQOR::afficher();
    InterfaceChargementQOR::finChargement([&] { ++fins; });
    page->miseAJour();
    evenements.key({.key = "Enter", .code = "Enter", .down = true});
    EXPECT_EQ(fins, 2) << "a key anywhere on the page";
}

}  // namespace
