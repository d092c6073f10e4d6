/*
 * Draws the virtual stick offscreen and reads single pixels to see where its two pictures land and
 * which lies on top. Plain squares replace the pictures, so green means the knob, red the
 * background and black neither. The stick is drawn once at rest and once with the knob pushed to
 * the rim.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "corvelle/clavier/ManetteVirtuelle.h"
#include "platform/app/Window.h"
#include "platform/gfx/image/Image.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/TextureSource.h"

namespace {

using namespace platform::gfx;

constexpr int TAILLE = 320;
constexpr std::uint32_t NOIR = 0x000000FF, ROUGE = 0xFF0000FF, VERT = 0x00FF00FF;

Texture uni(int cote, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < cote * cote; ++i)
        for (int decalage : {24, 16, 8, 0}) pixels.push_back(std::uint8_t(rgba >> decalage));
    return Texture(TextureSource::fromImage(Image(cote, cote, std::move(pixels))));
}

// The stick drawn offscreen: a 200 px red background and an 80 px green knob.
TEST(ManetteVirtuelleRenduTest, DrawsTheKnobOverTheBackgroundWhereItIs) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::Window::Options options;
    options.width = options.height = TAILLE;
    options.visible = false;
    options.vsync = false;
    // Kept open to the end: closing unloads the GL driver before the leak checker runs.
    static platform::Window* fenetre = platform::Window::open(options).release();
    ASSERT_TRUE(fenetre);
    auto rendu = Renderer::create({TAILLE, TAILLE, 0x000000});
    ASSERT_TRUE(rendu);
    rendu->setViewport(fenetre->drawableWidth(), fenetre->drawableHeight());

    ManetteVirtuelle manette([](std::string_view chemin) {
        return chemin == ManetteVirtuelle::IMAGE_BOUTON ? uni(80, VERT) : uni(200, ROUGE);
    });
    manette.placer(TAILLE);  // centre at (140, 180)
    auto racine = Container::create();
    racine->addChild(manette.affichage());

    rendu->render(*racine);
    Image image = rendu->readPixels();
    // Around x = 140 the knob covers 100 to 180 and the background 40 to 240, so 50 and 190 are
    // red while 30 and 250 stay black.
    EXPECT_EQ(image.pixel(140, 180), VERT);
    EXPECT_EQ(image.pixel(50, 180), ROUGE);
    EXPECT_EQ(image.pixel(190, 180), ROUGE);
    EXPECT_EQ(image.pixel(30, 180), NOIR);
    EXPECT_EQ(image.pixel(250, 180), NOIR);

    manette.toucher({1, 140, 180, platform::TouchPhase::Down});
    // The finger goes 260 px to the right but the knob stops at the 100 px rim. Centred on 240 it
    // covers 200 to 280, which makes 250 and 270 green, 290 black and the old centre red.
    manette.toucher({1, 400, 180, platform::TouchPhase::Move});
    manette.boucle(5);  // the knob reaches the rim at once
    rendu->render(*racine);
    image = rendu->readPixels();
    EXPECT_EQ(image.pixel(140, 180), ROUGE);
    EXPECT_EQ(image.pixel(250, 180), VERT);  // beyond the background's rim
    EXPECT_EQ(image.pixel(270, 180), VERT);
    EXPECT_EQ(image.pixel(290, 180), NOIR);
}

}  // namespace
