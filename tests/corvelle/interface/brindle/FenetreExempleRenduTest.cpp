/*
 * Paints the sample window offscreen with pictures and a font fetched from a local server process,
 * then compares the result with a reference image and drives the window with pointer events. The
 * fixture links the server, an event loop, an HTTP client, the page and a services scope, and
 * places the page's drawing above a plain background in one scene. Pictures arrive asynchronously,
 * so each test first waits for them, and layout must be refreshed before boxes are read.
 */
#include <gtest/gtest.h>

#include <string>

#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_Tooltip.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "gfx/OffscreenRenderer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"
#include "tools/ui-demo/FenetreExemple.h"
#include "support/PackageSheet.h"

namespace {

using platform::gfx::test::matchesGolden;
constexpr int kLargeur = 640, kHauteur = 520;
constexpr std::uint32_t kFond = 0x303840;  // the scene beneath

// The sample window with the local server's generated pictures and name font,
// painted by the real painter offscreen.
class FenetreExempleRendu : public ::testing::Test {
protected:
    void SetUp() override {
        rendu = platform::gfx::test::OffscreenRenderer::renderer(0x222222);
        // A fatal failure here skips the test body, but TearDown still runs. It copes because the
        // scene is created with the fixture and the other members it resets may be empty.
        ASSERT_TRUE(rendu);
        rendu->resize(kLargeur, kHauteur);
        cible = platform::gfx::RenderTexture::create(kLargeur, kHauteur);
        const std::string hote = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/";
        page = std::make_unique<PageBrindle>(boucle, http, PageBrindle::Options{
            .largeur = float(kLargeur), .hauteur = float(kHauteur), .feuille = packageStyleSheet(),
            .baseRessources = hote + "ressources/", .baseContenu = hote + "content/"});
        // The scope is given services that come from the page, so the page must exist first.
        portee = std::make_unique<ServiceScope>(
            ServiceSet{.loop = &boucle, .http = &http, .renderer = rendu.get(), .overlay = page->services()});
        exemple = FenetreExemple::creer();
        page->couche().appendChild(exemple.fenetre->elementHTML);
        auto fond = platform::gfx::Graphics::create();
        fond->beginFill(kFond).drawRect(0, 0, kLargeur, kHauteur).endFill();
        scene->addChild(fond);
        // Added after the background, so the interface is painted over it.
        scene->addChild(page->rendu());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the scene lets go of the page's drawing, then the window, the
        // scope and finally the page go, so that the scope never outlives the page whose services
        // it holds.
        scene->removeChildren();
        exemple = {};
        portee.reset();
        page.reset();
    }

    // Frames until every picture the page asked for has settled.
    bool attendreImages() {
        // The page is updated on each pass, so that pictures are requested and arrivals taken in
        // while the loop runs. A picture not yet known to the store counts as pending. The result
        // is false if the time limit passes first, which the tests assert on.
        return boucle.runUntil([&] {
            page->miseAJour();
            for (const char* chemin : {"ressources/bois2.png", "ressources/cadre2.png", "content/interface/fond-titre.png",
                                       "content/interface/decoration-titre.png", "content/interface/bouton-fermer.png"}) {
                const std::string adresse = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/" + chemin;
                const auto* e = page->images().find(adresse);
                if (!e || e->state == platform::ui::ImageStore::State::Loading) return false;
            }
            // The mirrored title decoration has an entry of its own, under the same address with
            // ?miroir added, and it must be wider than one pixel.
            const auto* miroir = page->images().find("http://127.0.0.1:" + std::to_string(serveur.httpPort()) +
                                                     "/content/interface/decoration-titre.png?miroir");
            return miroir && miroir->width > 1;
        }, 20000);
    }
    platform::gfx::Image dessiner() {
        page->miseAJour();
        rendu->render(*scene, *cible);
        return rendu->readPixels(*cible);
    }

    ServerProcess serveur;
    // Declared before the HTTP client, which is built on it and must be destroyed first.
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    std::unique_ptr<platform::gfx::Renderer> rendu;
    std::shared_ptr<platform::gfx::RenderTexture> cible;
    std::unique_ptr<PageBrindle> page;
    std::unique_ptr<ServiceScope> portee;
    FenetreExemple exemple;
    std::shared_ptr<platform::gfx::Container> scene = platform::gfx::Container::create();
};

TEST_F(FenetreExempleRendu, WindowWithFieldsListButtonsAndTooltip) {
    ASSERT_TRUE(attendreImages());
    // Let the name font arrive, then point at the button that has a tooltip.
    boucle.runUntil([] { return false; }, 500);
    page->miseAJour();
    const auto& b = exemple.valider->elementHTML->box();
    page->evenements().pointerMove(b.pageX + b.width / 2, b.pageY + b.height / 2);
    const platform::gfx::Image image = dessiner();
    EXPECT_TRUE(matchesGolden(image, "fenetre-exemple", 8));

    const auto& f = exemple.fenetre->elementHTML->box();
    EXPECT_NEAR(f.pageX + f.width / 2, kLargeur / 2.f, 1.f) << "centred";
    // The layer covers the page yet lets the pointer through where no window is.
    EXPECT_EQ(Brindle::coucheInterface, &page->couche());
    EXPECT_EQ(page->couche().box().width, float(kLargeur));
    EXPECT_EQ(page->couche().box().height, float(kHauteur));
    EXPECT_EQ(page->document().nodeAt(5, 5), &page->corps());
    // The shift drops the low byte of the pixel and leaves the red, green and blue to compare with
    // kFond.
    EXPECT_EQ(image.pixel(2, 2) >> 8, kFond) << "the page itself draws nothing over the scene";
}

TEST_F(FenetreExempleRendu, CloseButtonDetachesAndDraggingMovesTheWindow) {
    ASSERT_TRUE(attendreImages());
    auto& evenements = page->evenements();
    const auto& f = exemple.fenetre->elementHTML->box();
    // Copied because f refers to the live box, which changes once the window has moved.
    const float x0 = f.pageX, y0 = f.pageY;
    // Press on the window's own wood (left padding), move, release.
    evenements.pointerButton(x0 + 4, y0 + 60, platform::PointerButton::Left, true);
    // The press was at (x0 + 4, y0 + 60), inside the 12 px padding, so this is a move of 30 right
    // and 10 up. The window must follow by exactly that much.
    evenements.pointerMove(x0 + 34, y0 + 50);
    evenements.pointerButton(x0 + 34, y0 + 50, platform::PointerButton::Left, false);
    page->miseAJour();
    EXPECT_FLOAT_EQ(exemple.fenetre->elementHTML->box().pageX, x0 + 30);
    EXPECT_FLOAT_EQ(exemple.fenetre->elementHTML->box().pageY, y0 - 10);

    // Read after the update, so the click lands on the button where the drag has left it.
    const auto& croix = exemple.fenetre->boutonFermer->elementHTML->box();
    const float cx = croix.pageX + croix.width / 2, cy = croix.pageY + croix.height / 2;
    evenements.pointerMove(cx, cy);
    evenements.pointerButton(cx, cy, platform::PointerButton::Left, true);
    evenements.pointerButton(cx, cy, platform::PointerButton::Left, false);
    EXPECT_FALSE(exemple.fenetre->estDansPage());
}

}  // namespace
