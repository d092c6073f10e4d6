/*
 * Draws scene views and still pictures with a real renderer in a hidden window and checks them as
 * pixels, stored images and counts of frame listeners. The window is shared by the suite, while
 * the renderer, ticker and image store are new for each test and reach the code through the
 * replaced services. Time moves only when a test calls image(), so what happens on which frame can
 * be checked exactly.
 */
#include "corvelle/interface/brindle/I_ImagePixi.h"

#include <cstdlib>

#include "BrindleFixture.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "platform/app/Window.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/TextureSource.h"
#include "platform/ui/ImageStore.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Scene views and still pictures drawn offscreen by the real renderer.
class I_ImagePixiTest : public BrindleFixture {
protected:
    static void SetUpTestSuite() {
        // Has to come before the window is opened, because SDL reads the driver name when its
        // video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Window::Options options;
        options.width = options.height = 64;
        options.visible = false;
        options.vsync = false;
        // Kept open to the end: closing unloads the GL driver before the leak checker runs.
        fenetre = platform::Window::open(options).release();
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a machine without a usable
        // window or renderer fails here and not on a null pointer later.
        ASSERT_TRUE(fenetre);
        rendu = platform::gfx::Renderer::create({64, 64, 0x000000});
        ASSERT_TRUE(rendu);
        auto services = servicesPage();
        services.renderer = rendu.get();
        services.ticker = &ticker;
        services.overlay.controls.images = &magasin;
        // Notes whether the texture has a source: true when a view is shown, false when the
        // painter is told to let it go.
        services.overlay.showTexture = [this](const std::string& a, platform::gfx::Texture t) {
            montres.emplace_back(a, t.source() != nullptr);
        };
        remplacerPortee(std::move(services));
    }
    // The services point to members of this class, which are destroyed before those of the base,
    // so the scope has to go first.
    void TearDown() override { portee.reset(); }
    // One frame: the clock moves on 16 ms and the ticker calls its listeners.
    void image() { ticker.tick(temps += 16); }

    static std::shared_ptr<platform::gfx::Graphics> carre(std::uint32_t couleur, float cote) {
        auto g = platform::gfx::Graphics::create();
        g->beginFill(couleur).drawRect(0, 0, cote, cote).endFill();
        return g;
    }

    static inline platform::Window* fenetre = nullptr;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    platform::FrameTicker ticker;
    std::int64_t temps = 0;
    platform::ui::ImageStore magasin;
    std::vector<std::pair<std::string, bool>> montres;
};

TEST_F(I_ImagePixiTest, DrawsItsSceneEachFrameAndReadsPixelsBack) {
    auto vue = std::make_shared<I_ImagePixi>(16, 8);
    racine().appendChild(vue->elementHTML);
    int boucles = 0;
    vue->ajouterBoucle([&](const platform::FrameTicker&) { ++boucles; });
    vue->scene->addChild(carre(0xFF0000, 8));
    image();
    EXPECT_EQ(boucles, 1);

    EXPECT_EQ(vue->recupPixel(2, 2), (Pixel{255, 0, 0, 255}));
    // The square covers columns 0 to 7 of a view 16 wide, so column 12 shows the bare background.
    EXPECT_EQ(vue->recupPixel(12, 2), (Pixel{0, 0, 0, 0}));  // transparent background
    // Columns run from 0 to 15: 16 is one too far and -1 one too early. Both read as transparent
    // instead of failing.
    EXPECT_EQ(vue->recupPixel(16, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(vue->recupPixel(-1, 0), (Pixel{0, 0, 0, 0}));

    // The element shows the view through a surface of the view's size.
    ASSERT_EQ(montres.size(), 1u);
    EXPECT_TRUE(montres[0].second);
    const auto* surface = magasin.find(montres[0].first);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->width, 16);
    EXPECT_EQ(surface->height, 8);
    const auto& vueHTML = vue->elementHTML->children().at(0);
    EXPECT_EQ(*vueHTML->attribute("src"), montres[0].first);
    EXPECT_EQ(styleDe(*vueHTML, "width"), "16px");
}

TEST_F(I_ImagePixiTest, FreesItselfTheFrameAfterLeavingThePageAndCanStartAgain) {
    auto vue = std::make_shared<I_ImagePixi>(8, 8);
    racine().appendChild(vue->elementHTML);
    int boucles = 0;
    vue->ajouterBoucle([&](const platform::FrameTicker&) { ++boucles; });
    image();
    const std::string adresse = montres.at(0).first;

    // Leaving the page frees nothing yet. The view notices on the next frame, so appPixi is still
    // set until image() runs.
    vue->retirer();
    EXPECT_TRUE(vue->appPixi);
    image();
    EXPECT_FALSE(vue->appPixi);
    // The frame that frees the view does not run its frame functions, so the count stays where it
    // was.
    EXPECT_EQ(boucles, 1);
    EXPECT_TRUE(vue->elementHTML->children().empty());
    EXPECT_FALSE(magasin.find(adresse));
    EXPECT_FALSE(montres.back().second);  // the painter lets go of the texture
    // A listener left behind would keep the ticker calling a view that has been freed.
    EXPECT_EQ(ticker.listenerCount(), 0u);
    EXPECT_EQ(vue->recupPixel(0, 0), (Pixel{0, 0, 0, 0}));

    // The element goes back on the page before the restart, since a view off the page is freed on
    // the next frame.
    racine().appendChild(vue->elementHTML);
    vue->creerAppPixi();
    ASSERT_TRUE(vue->appPixi);
    // The old scene content is not restored: the caller has to fill the new scene, while the frame
    // functions are kept.
    EXPECT_TRUE(vue->scene->children().empty());
    image();
    EXPECT_EQ(boucles, 2);  // remembered frame functions come back
    vue->scene->addChild(carre(0x00FF00, 8));
    // No frame passes between adding the square and this read, so reading a pixel has to draw the
    // scene as it stands now.
    EXPECT_EQ(vue->recupPixel(4, 4), (Pixel{0, 255, 0, 255}));

    // Unlike leaving the page, this frees the view at once, without waiting for a frame.
    vue->detruire();
    EXPECT_FALSE(vue->appPixi);
    EXPECT_EQ(ticker.listenerCount(), 0u);
}

TEST_F(I_ImagePixiTest, StillPictureOfASceneObjectWaitsForItsTextures) {
    auto objet = platform::gfx::Container::create();
    objet->addChild(carre(0x0000FF, 10));
    // A source that stays in loading until the test ends it; the sprite using it is what holds the
    // picture back.
    auto enChargement = platform::gfx::TextureSource::loading();
    objet->addChild(platform::gfx::Sprite::create(platform::gfx::Texture(enChargement)));

    int fins = 0;
    auto image = std::make_shared<I_Image>();
    image->finChargement([&] { ++fins; });
    image->chargerImage(objet);
    EXPECT_EQ(image->listeSpriteEnChargement.size(), 1u);
    EXPECT_EQ(image->adresse(), "");

    enChargement->fail("test", "never arrives");  // failed textures count as finished
    EXPECT_TRUE(image->listeSpriteEnChargement.empty());
    EXPECT_FALSE(image->clipEnChargement);
    const auto* pixels = magasin.find(image->adresse());
    ASSERT_TRUE(pixels);
    // The size comes from the 10 by 10 square; the sprite whose texture failed adds nothing to it.
    EXPECT_EQ(pixels->width, 10);
    EXPECT_EQ(pixels->height, 10);
    // Pixels are stored as red, green, blue, alpha, so index 2 is the blue of the first one.
    EXPECT_EQ(pixels->pixels[2], 255);  // blue
    // The end of loading may be reported from the loop, so the loop runs until it comes, for 1000
    // ms at most.
    boucle.runUntil([&] { return fins > 0; }, 1000);
    EXPECT_EQ(fins, 1);

    // Nothing loading: shown at once.
    auto simple = std::make_shared<I_Image>();
    // The cast picks the overload that takes a scene object.
    simple->chargerImage(std::shared_ptr<platform::gfx::Container>(carre(0xFF0000, 4)));
    ASSERT_TRUE(magasin.find(simple->adresse()));
    EXPECT_EQ(magasin.find(simple->adresse())->width, 4);
}

}  // namespace
