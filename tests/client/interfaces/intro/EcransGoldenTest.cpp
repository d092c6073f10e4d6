#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "HorlogeEcran.h"
#include "OffscreenRenderer.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "corvelle/services/ServiceScope.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/Window.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/TextureSource.h"

namespace {

using platform::gfx::Image;
using platform::gfx::Renderer;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

// 192 x 128: the design area at a tenth of its size with 10-pixel bars above and below.
constexpr int LARGEUR = 192, HAUTEUR = 128;

platform::Window& fenetre() {
    // Kept open until the process ends, like the renderer tests' window.
    static platform::Window* w = [] {
        // Must come before the window is opened, since SDL picks its video driver when video
        // starts. The offscreen driver needs no display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Window::Options options;
        options.width = LARGEUR;
        options.height = HAUTEUR;
        options.visible = false;
        options.vsync = false;
        return platform::Window::open(options).release();
    }();
    return *w;
}

// rgba(x, y) as 0xRRGGBBAA.
template <class Couleur>
Image peindre(int w, int h, Couleur rgba) {
    std::vector<std::uint8_t> octets(std::size_t(w) * h * 4);
    std::uint8_t* p = octets.data();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            const std::uint32_t c = rgba(x, y);
            // Writes red, green, blue, alpha in that order whatever the machine's byte order:
            // 0xFFD040FF becomes FF D0 40 FF.
            p[0] = std::uint8_t(c >> 24), p[1] = std::uint8_t(c >> 16), p[2] = std::uint8_t(c >> 8), p[3] = std::uint8_t(c);
        }
    return Image(w, h, std::move(octets));
}

// A soft-edged disc: the same under any rotation, so a random spin cannot change the picture.
Image disque(int d, std::uint32_t rgb) {
    return peindre(d, d, [d, rgb](int x, int y) {
        const double r = std::hypot(x + 0.5 - d / 2.0, y + 0.5 - d / 2.0) / (d / 2.0);
        // Fully opaque up to three quarters of the radius, then fading to nothing at the rim: r =
        // 0.875 gives 0.5, stored as 127.
        const double a = std::clamp((1 - r) * 4, 0.0, 1.0);
        return rgb << 8 | std::uint32_t(a * 255);
    });
}

// Here the alpha is the low byte of the argument, whereas disque() takes a colour without alpha
// and adds its own.
Image pave(int w, int h, std::uint32_t rgba) {
    return peindre(w, h, [rgba](int, int) { return rgba; });
}

Image degrade(int w, int h, std::uint32_t haut, std::uint32_t bas) {
    return peindre(w, h, [h, haut, bas](int, int y) {
        std::uint32_t c = 0xFF;
        for (int decalage = 8; decalage < 32; decalage += 8) {
            const double a = (haut >> decalage & 0xFF), b = (bas >> decalage & 0xFF);
            c |= std::uint32_t(a + (b - a) * y / (h - 1)) << decalage;
        }
        return c;
    });
}

class EcransGoldenTest : public ::testing::Test, protected intro_test::HorlogeEcran {
protected:
    void SetUp() override {
        platform::Window& w = fenetre();
        Renderer::Options options;
        options.width = LARGEUR;
        options.height = HAUTEUR;
        rendu = Renderer::create(options);
        ASSERT_TRUE(rendu);
        rendu->setViewport(w.drawableWidth(), w.drawableHeight());
        ConfigQOR::RESSOURCE = "http://ressources.test/";
        ConfigQOR::DATA_BRLQOR = "http://contenu.test/";
        ConfigQOR::VERSION = "1";
        portee = std::make_unique<ServiceScope>(ServiceSet{.renderer = rendu.get()});
    }
    void TearDown() override {
        // A static, which would otherwise carry over into the next test.
        BRLOdyssey::musiqueIntro = nullptr;
        // The scope holds a plain pointer to the renderer and is declared before `rendu`, so left
        // alone it would be destroyed after it. Resetting it here ends the scope while the
        // renderer still exists.
        portee.reset();
    }
    std::unique_ptr<ServiceScope> portee;

    // Pictures by the end of their URL, from memory.
    std::function<Texture(const std::string&)> chargeur() {
        return [this](const std::string& url) {
            // Searches the whole URL because content pictures carry "?v=1" after the file name.
            // The first key found wins, so no key may occur in another picture's URL.
            for (const auto& [fin, img] : images)
                if (url.find(fin) != std::string::npos) return Texture(TextureSource::fromImage(img));
            // Fails the test but lets it go on with an empty texture, so every unexpected picture
            // gets reported.
            ADD_FAILURE() << "unexpected picture " << url;
            return Texture();
        };
    }
    Image rendre() {
        rendu->render(*scene);
        return rendu->readPixels();
    }

    std::unique_ptr<Renderer> rendu;
    std::map<std::string, Image> images;
};

TEST_F(EcransGoldenTest, LogoMidAnimation) {
    images = {{"logo/background.png", degrade(1920, 1080, 0x203060, 0x101828)},
              {"logo/head.png", disque(500, 0xF08020)},
              {"logo/moon.png", disque(300, 0xF0F0C0)},
              {"logo/studios.png", pave(600, 80, 0xFFFFFFFF)}};
    const std::uint32_t couleurs[] = {0xE04040FF, 0xE0A040FF, 0xE0E040FF, 0x40E040FF, 0x40A0E0FF, 0xA040E0FF};
    // One picture per letter, "logo/v.png" first. The colours all differ, so swapped letters would
    // change the picture.
    for (int i = 0; i < 6; ++i) images["logo/" + std::string(1, "varnok"[i]) + ".png"] = pave(80, 120, couleurs[i]);
    scene->addChild(AnimLogoNyxforge::creer("", LARGEUR, HAUTEUR, {}, chargeur(), ticker));
    image();
    avancer(1000);  // the moon has landed, the first letters are falling
    EXPECT_TRUE(platform::gfx::test::matchesGolden(rendre(), "logo_1000ms"));
}

class IntroGoldenTest : public EcransGoldenTest {
protected:
    // The base class goes first because it sets the addresses that the picture URLs are built
    // from. The frame at the end builds the scene, so the tests count their time from there.
    void SetUp() override {
        EcransGoldenTest::SetUp();
        BRLOdyssey::LARGEUR = LARGEUR;  // the logical size the renderer draws at
        BRLOdyssey::HAUTEUR = HAUTEUR;
        images = {{"intro/fond.jpg", degrade(2120, 1280, 0x80C0F0, 0xF0E0A0)},
                  {"intro/herbe.png", peindre(2120, 1280, [](int, int y) { return y > 1020 ? 0x208020FFu : 0u; })},
                  {"game_logo.png", pave(700, 200, 0xFFD040FF)},
                  {"intro/guerrier.png", disque(640, 0xC03030)},
                  {"intro/botaniste.png", disque(480, 0x30A050)},
                  {"intro/journaliste.png", disque(400, 0x3050C0)},
                  {"intro/cuistot.png", disque(440, 0xE0E0E0)},
                  {"intro/libellule.png", pave(200, 120, 0x40E0E0FF)}};
        scene->addChild(IntroQOR::creer({}, chargeur(), ticker));
        image();
    }
};

TEST_F(IntroGoldenTest, WarriorFlashesWhiteAsHeLands) {
    avancer(1600);  // 100 ms after the warrior's landing: brightness 2; the botanist is fading in
    EXPECT_TRUE(platform::gfx::test::matchesGolden(rendre(), "intro_warrior_flash"));
}

TEST_F(IntroGoldenTest, EveryoneInPlaceAndTheLogoHovering) {
    // 325 whole frames, so no overshoot. The logo lands at about 4000 ms, and IntroQORTest finds
    // the characters at rest by 4816 ms.
    avancer(5200);
    EXPECT_TRUE(platform::gfx::test::matchesGolden(rendre(), "intro_hovering"));
}

}  // namespace
