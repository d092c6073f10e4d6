// The shader programs the launcher loads from the resource server, built by
// our renderer's shader filter and run offscreen on the start textures.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "OffscreenRenderer.h"
#include "SceneFixture.h"
#include "platform/gfx/scene/ShaderFilter.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"

namespace {

using namespace platform::gfx;
using namespace platform::gfx::test;

// The server process is shared by the whole suite because the tests just read files from it. The
// scene and the filters are set up anew in each test. Every program goes through run, which loads,
// configures and draws it, and the tests then judge single pixels or counts of pixels.
class StartShadersTest : public SceneTest {
protected:
    // Called once before the first test of the suite, so fetch can rely on server being set.
    static void SetUpTestSuite() { server = new ServerProcess(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // A wrong status is reported with its path, but the body is still returned; the caller then
    // goes on with whatever the server sent.
    static std::string fetch(const std::string& target) {
        HttpResult r = httpRequest(server->httpPort(), target);
        EXPECT_EQ(r.status, 200u) << target;
        return r.body;
    }
    static std::shared_ptr<TextureSource> startTexture(const std::string& target) {
        std::string bytes = fetch(target);
        auto source = TextureSource::fromEncoded(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, target);
        // Checked right after the call, so the picture has to be decoded by the time fromEncoded
        // returns.
        EXPECT_EQ(source->state(), TextureSource::State::Ready) << target;
        return source;
    }

    // A 32 x 32 sprite of `rgba` at (16, 16), filtered by the program, drawn.
    std::pair<std::shared_ptr<ShaderFilter>, Image> run(const std::string& key, std::uint32_t rgba,
                                                        const std::function<void(ShaderFilter&)>& setUp) {
        // The key serves both as the last part of the path and as the name given to the filter.
        auto filter = ShaderFilter::create(fetch("/ressources/shaders/" + key + "?v=1.2.1"), key);
        // Matches the size of the sprite. It is set before setUp runs, so a test could still
        // override it.
        filter->setUniform("dimensions", 32, 32);
        setUp(*filter);
        auto sprite = solidSprite(rgba, 16, 16, 32);
        sprite->setFilters({filter});
        root->addChild(sprite);
        // Drawing comes after all the settings. The filter is returned with the picture so that
        // tests can look at its program once it has been used.
        Image image = draw();
        return {filter, std::move(image)};
    }

    static ServerProcess* server;
};

ServerProcess* StartShadersTest::server = nullptr;

// Shift 16 gives red, 8 green and 0 blue: 0xFF8040 with shift 8 gives 0x80. Pixels read back have
// no alpha byte, unlike the sprite colours, which end with it.
int channel(std::uint32_t rgb, int shift) { return int(rgb >> shift & 0xFF); }

TEST_F(StartShadersTest, LightTintsByTheWorldColourAndDarkensTheBorder) {
    auto grey = solidSource(0x808080FF);
    auto [filter, image] = run("lumiere.frag", 0xFFFFFFFF, [&](ShaderFilter& f) {
        f.setTexture("texture", grey);
        // On a white sprite under mid-grey light the result is this colour itself: 1.0, 0.5 and
        // 0.25 of 255 give 0xFF, 0x80 and 0x40.
        f.setUniform("lumiereMonde", 1.0f, 0.5f, 0.25f);
        f.setInt("vignette", 1);
        f.setUniform("rayonVignette", 0.75f);
        f.setUniform("rayonVignette2", 0.45f);
        // At full strength 0.4 of the light remains, so in the corner 0xFF becomes 0x66, 0x80
        // becomes 0x33 and 0x40 becomes 0x19.
        f.setUniform("alphaVignette", 0.6f);
    });
    ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
    EXPECT_TRUE(nearRgb(rgbAt(image, 32, 32), 0xFF8040, 3));
    // A corner pixel of the frame sits past the outer radius: 60 % darker.
    EXPECT_TRUE(nearRgb(rgbAt(image, 16, 16), 0x663319, 4));
}

TEST_F(StartShadersTest, SeeThroughHoleFollowsProgression) {
    auto mask = solidSource(0xFFFFFFFF);
    std::uint32_t shown = 0, faded = 0;
    for (float progression : {0.0f, 1.0f}) {
        // run adds a sprite to root each time. Without this the opaque sprite of the first pass
        // would still be in the second picture.
        root->removeChildren();
        auto [filter, image] = run("transparence.frag", 0xFF0000FF, [&](ShaderFilter& f) {
            f.setTexture("masque", mask);
            f.setUniform("echelleMasque", 1, 1);
            f.setUniform("decalageMasque", 0, 0);
            f.setUniform("progression", progression);
        });
        ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
        (progression == 0 ? shown : faded) = rgbAt(image, 32, 32);
    }
    // At progression 0 the filter must leave the sprite exactly as it was, so there is no
    // tolerance.
    EXPECT_EQ(shown, 0xFF0000u);
    EXPECT_LT(channel(faded, 16), 0x60);  // mostly the background shows through
    // At progression 1 some of the sprite's red must remain on top of the background.
    EXPECT_GT(channel(faded, 16), channel(kBackground, 16));
}

TEST_F(StartShadersTest, CamouflageFillsTheSilhouetteInItsColour) {
    auto mask = startTexture("/ressources/effets/masque-camouflage.png");
    // The sprite is a neutral grey with equal channels, so any lead of green over red must come
    // from couleur, where green is 0.9 and red 0.2.
    auto [filter, image] = run("camouflage.frag", 0xD0D0D0FF, [&](ShaderFilter& f) {
        f.setTexture("masque", mask, true);
        f.setUniform("echelleMasque1", 0.125f, 0.125f);
        f.setUniform("echelleMasque2", 0.0625f, 0.0625f);
        f.setUniform("decalageMasque1", 0.1f, 0.2f);
        f.setUniform("decalageMasque2", 0.3f, 0.4f);
        f.setUniform("couleur", 0.2f, 0.9f, 0.3f, 1.0f);
    });
    ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
    std::uint32_t inside = rgbAt(image, 32, 32);
    EXPECT_GT(channel(inside, 8), channel(inside, 16) + 20);  // green wins
}

TEST_F(StartShadersTest, FlamesBurnAtTheBottomAndMoveWithTime) {
    Image first, later;
    for (float t : {0.0f, 0.3f}) {
        // Removes the sprite of the previous pass, so the two pictures differ by time alone.
        root->removeChildren();
        auto [filter, image] = run("flammes.frag", 0x202020FF, [&](ShaderFilter& f) { f.setUniform("iTime", t); });
        ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
        (t == 0 ? first : later) = std::move(image);
    }
    int hot = 0, changed = 0;
    for (int x = 16; x < 48; ++x) {
        // The sprite covers rows 16 to 47, so row 45 is close to its lower edge. Its own red is
        // 0x20, which means a value above 0x80 comes from the flames.
        if (channel(rgbAt(first, x, 45), 16) > 0x80) ++hot;
        // Each comparison adds 0 or 1. Out of 32 x 32 = 1024 pixels, more than 50 must differ
        // between the two times.
        for (int y = 16; y < 48; ++y) changed += rgbAt(first, x, y) != rgbAt(later, x, y);
    }
    EXPECT_GT(hot, 8);
    EXPECT_GT(changed, 50);
}

TEST_F(StartShadersTest, WaterTakesTheWaterColourAndItsFoam) {
    auto distortion = startTexture("/ressources/effets/distorsion2.png");
    auto foam = startTexture("/ressources/effets/ecume.png");
    auto grey = solidSource(0x808080FF);
    // Focal length, width and height of an imagined view, from which the ratios below follow: W /
    // F is 0.4, H / F is 0.3, F / 256 is 6.25 and W / 512 is 1.25.
    const float F = 1600, W = 640, H = 480;
    auto [filter, image] = run("eau.frag", 0x806040FF, [&](ShaderFilter& f) {
        f.setTexture("textureLumiere", grey);
        f.setTexture("textureDistorsion", distortion, true);
        f.setTexture("textureEcume", foam, true);
        f.setUniform("couleurEau", 0.1f, 0.4f, 0.8f, 1.0f);
        f.setUniform("vitesseEau", -10, -4, 6, 3);
        f.setUniform("decalage", 0.25f, 0.5f);
        f.setUniform("temps", 12.5f);
        f.setUniform("rapportEloignementFocale", 0);
        f.setUniform("rapportRenduFocale", W / F, H / F);
        f.setUniform("rapportsFocaleTexture", F / 256, F / 256);
        // The camera angle is 135 degrees, so the inverse sine is about 1.414 and the cotangent
        // below is -1. Both have to be computed from the same angle.
        f.setUniform("invSinAngleCamera", float(1 / std::sin(3 * M_PI / 4)));
        f.setUniform("cotanAngleCamera", float(1 / std::tan(3 * M_PI / 4)));
        f.setUniform("rapportFocaleLargeurTexture", W / 512);
    });
    ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
    // The sprite starts with red 0x80 above blue 0x40, so a pixel with more blue than red has been
    // recoloured by the filter.
    int bluish = 0;
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) bluish += channel(rgbAt(image, x, y), 0) > channel(rgbAt(image, x, y), 16);
    // More than 768 of the 1024 pixels must be bluish, which leaves room for up to 255 others,
    // such as foam.
    EXPECT_GT(bluish, 32 * 32 * 3 / 4);
}

TEST_F(StartShadersTest, CheckProgramInvertsColours) {
    auto [filter, image] = run("test.frag", 0x3080FFFF, [](ShaderFilter&) {});
    ASSERT_NE(filter->gpu().program.get(), 0u);  // the program built
    // Each channel is taken from 0xFF: 0x30 gives 0xCF, 0x80 gives 0x7F and 0xFF gives 0x00.
    EXPECT_TRUE(nearRgb(rgbAt(image, 32, 32), 0xCF7F00));
}

}  // namespace
