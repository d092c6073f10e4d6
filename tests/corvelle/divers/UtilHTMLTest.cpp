/*
 * Exercises display-object export to an image and the filter that decides which links may be
 * opened. The drawing tests share one hidden 64 x 64 window, opened once for the suite, while a
 * new renderer is handed to UtilHTML before each test and taken away after it. They export the
 * same red rectangle and probe size and pixels, then check that the object itself was left
 * unchanged. The link test needs no renderer and installs its own opener, which records the
 * addresses it receives.
 */
#include "corvelle/divers/UtilHTML.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/gl/Renderer.h"

namespace {

using namespace platform::gfx;

// Exported pixels read as RGBA with alpha in the low byte, unlike the 0xFF0000 fill colour, which
// has no alpha.
constexpr std::uint32_t ROUGE = 0xFF0000FF, TRANSPARENT = 0;

class UtilHTMLTest : public testing::Test {
protected:
    // The video driver variable has to be set before the window opens, because SDL reads it when
    // its video system starts.
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Window::Options options;
        options.width = options.height = 64;
        options.visible = false;
        options.vsync = false;
        // Kept open to the end: closing unloads the GL driver before the leak checker runs.
        fenetre = platform::Window::open(options).release();
    }
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test draws without a window.
        ASSERT_TRUE(fenetre);
        rendu = Renderer::create({64, 64, 0x000000});
        ASSERT_TRUE(rendu);
        UtilHTML::defRenderer(rendu.get());
    }
    // UtilHTML holds a raw pointer, so it is cleared before the fixture's destruction frees the
    // renderer.
    void TearDown() override { UtilHTML::defRenderer(nullptr); }

    // A red 40 x 20 rectangle whose bounds start at (10, 5), scaled twice.
    static std::shared_ptr<Graphics> rectangle() {
        auto g = Graphics::create();
        g->beginFill(0xFF0000).drawRect(10, 5, 40, 20).endFill();
        g->setScale(2, 2);
        g->setPosition(7, 9);
        g->setPivot(3, 4);
        return g;
    }

    static inline platform::Window* fenetre = nullptr;
    std::unique_ptr<Renderer> rendu;
};

TEST_F(UtilHTMLTest, SansTailleLImageAExactementLesBornesMisesALEchelle) {
    auto objet = rectangle();
    const Image image = UtilHTML::exporterDisplayObjectVersCanvas(*objet);
    ASSERT_EQ(image.width(), 80);
    ASSERT_EQ(image.height(), 40);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {79, 0}, {0, 39}, {79, 39}, {40, 20}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(image.pixel(x, y), ROUGE);
    }
    EXPECT_EQ(objet->position().x, 7);
    EXPECT_EQ(objet->position().y, 9);
    EXPECT_EQ(objet->pivot().x, 3);
    EXPECT_EQ(objet->pivot().y, 4);
    EXPECT_EQ(objet->scale().x, 2);
}

TEST_F(UtilHTMLTest, UnObjetAttacheEstDessineSeulEtResteASaPlace) {
    auto parent = Container::create();
    parent->setPosition(500, 500);
    // If the parent's transform leaked into the export, the width would be 80 x 3 = 240 instead of
    // 80.
    parent->setScale(3, 3);
    auto avant = Container::create(), apres = Container::create();
    auto objet = rectangle();
    parent->addChild(avant);
    parent->addChild(objet);
    parent->addChild(apres);
    const Image image = UtilHTML::exporterDisplayObjectVersCanvas(*objet);
    EXPECT_EQ(image.width(), 80);
    EXPECT_EQ(image.pixel(40, 20), ROUGE);
    ASSERT_EQ(parent->children().size(), 3u);
    // The siblings on both sides make index 1 meaningful: an export that detached the object and
    // appended it again would leave it at index 2.
    EXPECT_EQ(parent->children()[1], objet);
}

TEST_F(UtilHTMLTest, AjusteALaTailleDemandeeEnGardantLesProportions) {
    auto objet = rectangle();
    // 80 x 40 fitted into 40 x 40: halved, centred vertically.
    const Image image = UtilHTML::exporterDisplayObjectVersCanvas(*objet, 40, 40, true);
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 40);
    // Halving gives 40 x 20, and (40 - 20) / 2 leaves 10 empty rows above and below, so red covers
    // rows 10 to 29.
    EXPECT_EQ(image.pixel(20, 5), TRANSPARENT);
    EXPECT_EQ(image.pixel(1, 11), ROUGE);
    EXPECT_EQ(image.pixel(38, 28), ROUGE);
    EXPECT_EQ(image.pixel(20, 34), TRANSPARENT);
    EXPECT_EQ(objet->scale().x, 2);
}

TEST_F(UtilHTMLTest, UnObjetTourneResteCentre) {
    auto objet = rectangle();
    objet->setRotation(float(M_PI / 2));
    const Image image = UtilHTML::exporterDisplayObjectVersCanvas(*objet);
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 80);
    // A quarter turn swaps 80 x 40 into 40 x 80. The corner probes stay one pixel inside because
    // the float angle is not an exact quarter turn.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {38, 1}, {1, 78}, {38, 78}, {20, 40}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(image.pixel(x, y), ROUGE);
    }
}

TEST(UtilHTMLLien, SeulesLesAdressesWebEtCourrielSontOuvertes) {
    std::vector<std::string> ouvertes;
    UtilHTML::defOuvreurLien([&](const std::string& a) { ouvertes.push_back(a); });
    EXPECT_TRUE(UtilHTML::ouvrirLien("https://example.org/wiki"));
    EXPECT_TRUE(UtilHTML::ouvrirLien("HTTP://example.org"));
    EXPECT_TRUE(UtilHTML::ouvrirLien("mailto:staff@example.org"));
    EXPECT_FALSE(UtilHTML::ouvrirLien("file:///etc/passwd"));
    EXPECT_FALSE(UtilHTML::ouvrirLien("/usr/bin/xterm"));
    EXPECT_FALSE(UtilHTML::ouvrirLien(""));
    EXPECT_EQ(ouvertes.size(), 3u);
    // The opener captures a local vector by reference, so it must be removed before the test
    // returns. Without an opener even a web address yields false.
    UtilHTML::defOuvreurLien(nullptr);
    EXPECT_FALSE(UtilHTML::ouvrirLien("https://example.org"));
}

}  // namespace
