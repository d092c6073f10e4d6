/*
 * Shows a notice through InterfaceDecoQOR, lays it out on a PageBrindle fed by a local server, and
 * paints the result into an offscreen texture. Each test follows the same order: show the notice,
 * wait for the pictures, give the font time to arrive, then draw and compare. The image is held
 * against a golden picture, while the layout boxes are checked separately so that a failure points
 * at geometry or at painting.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/menus/InterfaceDecoQOR.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "gfx/OffscreenRenderer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"
#include "support/PackageSheet.h"

namespace {

constexpr int kLargeur = 720, kHauteur = 400;
constexpr std::uint32_t kFond = 0x303840;

// The notice on the real toolkit page with the local server's frame pictures,
// painted offscreen over a plain scene.
class InterfaceDecoQORRendu : public ::testing::Test {
protected:
    // The order matters: the page needs the loop, the client and the server address, and the
    // service scope needs the renderer and the page's own services. The scope must be in place
    // before a test calls afficher.
    void SetUp() override {
        rendu = platform::gfx::test::OffscreenRenderer::renderer(0x222222);
        ASSERT_TRUE(rendu);
        rendu->resize(kLargeur, kHauteur);
        cible = platform::gfx::RenderTexture::create(kLargeur, kHauteur);
        page = std::make_unique<PageBrindle>(boucle, http, PageBrindle::Options{
            .largeur = float(kLargeur), .hauteur = float(kHauteur), .feuille = packageStyleSheet(),
            .baseRessources = base() + "ressources/", .baseContenu = base() + "content/"});
        portee = std::make_unique<ServiceScope>(
            ServiceSet{.loop = &boucle, .http = &http, .renderer = rendu.get(), .overlay = page->services()});
        auto fond = platform::gfx::Graphics::create();
        fond->beginFill(kFond).drawRect(0, 0, kLargeur, kHauteur).endFill();
        scene->addChild(fond);
        // Added after the background, so the page is painted over it.
        scene->addChild(page->rendu());
        ConfigQOR::VERSION = "1.2.3";
        InterfaceDecoQOR::instance = nullptr;
    }
    // The static instance goes first, while the services still exist. The scope is released before
    // the page because it was built from page->services().
    void TearDown() override {
        scene->removeChildren();
        InterfaceDecoQOR::instance = nullptr;
        portee.reset();
        page.reset();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/"; }
    // Returns false if the pictures have not settled within the limit, which the tests assert on.
    // A picture the store does not know yet counts as not ready. A state other than Loading ends
    // the wait, so this proves that loading is over, not that it succeeded.
    bool attendreImages() {
        return boucle.runUntil([&] {
            page->miseAJour();
            for (const char* chemin : {"ressources/bois2.png", "ressources/cadre2.png", "content/interface/fond-titre.png"}) {
                const auto* e = page->images().find(base() + chemin);
                if (!e || e->state == platform::ui::ImageStore::State::Loading) return false;
            }
            return true;
        }, 20000);
    }
    platform::gfx::Image dessiner() {
        // Layout is brought up to date before painting, so the boxes the tests read afterwards
        // belong to the same state as the pixels.
        page->miseAJour();
        rendu->render(*scene, *cible);
        return rendu->readPixels(*cible);
    }

    ServerProcess serveur;
    // Declared before http, which is built from it: members are constructed in declaration order
    // and destroyed in reverse.
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    std::unique_ptr<platform::gfx::Renderer> rendu;
    std::shared_ptr<platform::gfx::RenderTexture> cible;
    std::unique_ptr<PageBrindle> page;
    std::unique_ptr<ServiceScope> portee;
    std::shared_ptr<platform::gfx::Container> scene = platform::gfx::Container::create();
};

TEST_F(InterfaceDecoQORRendu, FramedNoticeCentredOnThePage) {
    InterfaceDecoQOR::afficher(false, 1000, "maintenance");
    ASSERT_TRUE(attendreImages());
    // The condition is never true, so the loop runs for the whole 300 limit. Drawing earlier could
    // measure and paint the text before its font is there.
    boucle.runUntil([] { return false; }, 300);  // the text font
    const platform::gfx::Image image = dessiner();
    EXPECT_TRUE(platform::gfx::test::matchesGolden(image, "notice-deconnexion", 8));

    const auto& b = InterfaceDecoQOR::instance->elementHTML->box();
    EXPECT_NEAR(b.pageX + b.width / 2, kLargeur / 2.f, 1.f) << "centred across";
    EXPECT_GE(b.width, 200.f);
    // The limit is 25 times 20, so 500 of the page's 720 pixels.
    EXPECT_LE(b.width, 25 * 20.f);
    EXPECT_GE(b.height, 100.f);
    // Wood inside, the frame around it, the scene untouched further out.
    const int cx = int(b.pageX + b.width / 2), cy = int(b.pageY + b.height - 6);
    // Shifting by 8 drops the lowest byte of the pixel and leaves 24 bits that compare directly
    // with kFond, 0x303840.
    EXPECT_NE(image.pixel(cx, cy) >> 8, kFond) << "the window's background";
    EXPECT_NE(image.pixel(int(b.pageX) - 20, cy) >> 8, kFond) << "the frame's border";
    EXPECT_EQ(image.pixel(4, 4) >> 8, kFond);
    EXPECT_EQ(image.pixel(kLargeur - 4, kHauteur - 4) >> 8, kFond);
}

TEST_F(InterfaceDecoQORRendu, LongNoticeWrapsWithinTheWindowsWidth) {
    InterfaceDecoQOR::afficher(true);
    ASSERT_TRUE(attendreImages());
    boucle.runUntil([] { return false; }, 300);
    const platform::gfx::Image image = dessiner();
    EXPECT_TRUE(platform::gfx::test::matchesGolden(image, "notice-sans-connexion", 8));

    const auto& fenetre = InterfaceDecoQOR::instance->elementHTML->box();
    const auto& texte = InterfaceDecoQOR::instance->texte->elementHTML->box();
    EXPECT_LE(fenetre.width, 25 * 20.f);
    // With 12 pixels kept on the left, right and bottom, a window 500 wide leaves at most 476 for
    // the text.
    EXPECT_GE(texte.pageX, fenetre.pageX + 12) << "the text stays inside the padding";
    EXPECT_LE(texte.pageX + texte.width, fenetre.pageX + fenetre.width - 12);
    EXPECT_LE(texte.pageY + texte.height, fenetre.pageY + fenetre.height - 12);
    // Taller than 40 pixels means more than two lines of 20, so the text did wrap instead of being
    // cut or widening the window.
    EXPECT_GT(texte.height, 2 * 20.f) << "on several lines";
}

}  // namespace
