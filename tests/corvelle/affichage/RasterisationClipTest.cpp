/*
 * Compares clips whose frames were drawn into textures beforehand with the same clips drawn live,
 * and checks the limits and timing of that preparation. The fixture supplies an offscreen renderer
 * and a ticker that moves when a test calls it. Live and rasterised clips both pass through
 * dessiner(), so a difference in pixels comes from the frames themselves. The projection tests
 * step the ticker and the projection together and record when the end of the animation is
 * signalled.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ClipsTest.h"
#include "corvelle/affichage/ClipAnimProjection.h"
#include "corvelle/affichage/RasterisationClip.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "gfx/OffscreenRenderer.h"
#include "support/LogCapture.h"

namespace {

using namespace clips;
using platform::gfx::test::OffscreenRenderer;

struct RasterisationClipTest : ::testing::Test {
    Horloge horloge;
    SourceTest source;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    platform::FrameTicker ticker;

    void SetUp() override {
        ClipAnim::defBibliotheque("http://contenu/", "1");
        // The window comes first because the renderer draws with GL and needs a context.
        OffscreenRenderer::window();
        rendu = OffscreenRenderer::renderer(0x000000);
        ASSERT_TRUE(rendu);
    }
    // These are plain pointers into the fixture, so a clip still being rasterised must not outlive
    // it.
    ApplicationClip application() { return {rendu.get(), &ticker}; }

    // Two coloured squares that move apart, one of them half transparent.
    std::shared_ptr<ClipAnim> effet(int images = 2) {
        source.rgba = 0xFF4020FF;
        // The second sequence starts one past the clip's last frame; it is there to give the
        // interpolated one a position and rotation to move towards.
        auto a = sequence(0, images, true), a2 = sequence(images, images + 1);
        a2.posX = 6, a2.rotation = 0.6;
        auto b = sequence(0, images);
        b.posX = -9, b.posY = 7, b.alpha = 0.5, b.echelleX = 2;
        return std::make_shared<ClipAnim>(timeline(
            {definition("effet", images, {piste("@a.png", {a, a2}), piste("@b.png", {b})})}));
    }
    platform::gfx::Image dessiner(ClipAnim& clip) {
        auto scene = platform::gfx::Container::create();
        // One square starts at x = -9, so the clip is moved away from the picture's corner to keep
        // it in view.
        clip.setPosition(30, 30);
        // The scene needs shared ownership, taken from the clip itself; a clip not already held by
        // a shared_ptr would make shared_from_this() throw.
        scene->addChild(std::static_pointer_cast<ClipAnim>(clip.shared_from_this()));
        rendu->render(*scene);
        return rendu->readPixels();
    }
};

// Finds the largest gap in one channel, alpha included: 10 against 13 gives 3. The bounds come
// from the first picture, so both must have the same size.
int ecartMax(const platform::gfx::Image& a, const platform::gfx::Image& b) {
    int ecart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int decalage : {24, 16, 8, 0})
                ecart = std::max(ecart, std::abs(int(a.pixel(x, y) >> decalage & 0xFF) - int(b.pixel(x, y) >> decalage & 0xFF)));
    return ecart;
}

TEST_F(RasterisationClipTest, ARasterisedFrameDrawsLikeTheLiveClipAndCopiesShareTheFrames) {
    auto vivant = effet(), rasterise = effet();
    rasterise->rasterisation(application());
    ASSERT_TRUE(rasterise->rasterisationActive);
    ASSERT_EQ(rasterise->rasterisationListeImage->size(), 2u);
    EXPECT_TRUE(rasterise->children().empty());
    for (int image : {0, 1}) {
        SCOPED_TRACE(image);
        vivant->stop(image);
        rasterise->stop(image);
        const auto attendu = dessiner(*vivant);
        // Going through a texture can round blended colours, hence a tolerance of 3 out of 255.
        EXPECT_LE(ecartMax(dessiner(*rasterise), attendu), 3);
        int dessines = 0;
        for (int y = 0; y < attendu.height(); ++y)
            for (int x = 0; x < attendu.width(); ++x) dessines += attendu.pixel(x, y) != 0x000000FFu;
        // Two blank pictures would also match, so this makes sure that something was drawn.
        EXPECT_GT(dessines, 100);
    }
    auto copie = rasterise->cloner();
    // Compares pointers: the copy shares the list of frames instead of rendering its own.
    EXPECT_EQ(copie->rasterisationListeImage, rasterise->rasterisationListeImage);
    EXPECT_EQ(copie->texture().source(), rasterise->rasterisationListeImage->at(0).textureRST->texture().source());
    // The original stands stopped on frame 1, yet its copy starts on frame 0 and plays.
    EXPECT_TRUE(copie->lectureEnCours);
}

TEST_F(RasterisationClipTest, FarChildrenAndLongClipsStayWithinTheTextureCaps) {
    LogCapture journal;
    auto loin = sequence(0, 3), ailleurs = sequence(0, 3);
    // The two far children lie 12000 px apart on each axis, so a texture holding both would have
    // sides at least that long.
    loin.posX = 6000, loin.posY = -6000;
    ailleurs.posX = -6000, ailleurs.posY = 6000;
    auto clip = std::make_shared<ClipAnim>(timeline({definition(
        "loin", 3, {piste("@a.png", {sequence(0, 3)}), piste("@b.png", {loin}), piste("@c.png", {ailleurs})})}));
    clip->rasterisation(application());
    const auto& images = *clip->rasterisationListeImage;
    ASSERT_EQ(images.size(), 3u);
    for (const auto& i : images) {
        EXPECT_LE(i.textureRST->width(), RasterisationClip::COTE_MAX);
        EXPECT_LE(i.textureRST->height(), RasterisationClip::COTE_MAX);
    }
    EXPECT_FLOAT_EQ(images[0].accx, RasterisationClip::COTE_MAX / 2) << "the part around the origin is kept";
    EXPECT_NE(images[1].textureRST, images[0].textureRST);
    EXPECT_EQ(images[2].textureRST, images[1].textureRST) << "past the memory cap the last frame repeats";
    // The log gets one message for the whole run, not one for each frame that was cut or repeated.
    EXPECT_EQ(journal.messages().size(), 1u) << journal.text();
}

TEST_F(RasterisationClipTest, AnAsynchronousRunWaitsForItsPicturesThenDrawsOneFramePerDisplayFrame) {
    source.enChargement = true;
    auto clip = effet(3);
    clip->rasterisation(application(), true);
    EXPECT_TRUE(clip->rasterisationAsyncEnCours);
    for (int t = 0; t < 5; ++t) ticker.tick(t * 16);
    EXPECT_FALSE(clip->rasterisationActive) << "pictures still loading";
    source.terminerChargements();
    // One tick draws one frame: two of the three are done here, and the next tick draws the last
    // and switches the clip over.
    for (int t = 5; t < 7; ++t) ticker.tick(t * 16);
    EXPECT_FALSE(clip->rasterisationActive);
    ticker.tick(7 * 16);
    EXPECT_TRUE(clip->rasterisationActive);
    EXPECT_FALSE(clip->rasterisationAsyncEnCours);
    EXPECT_EQ(clip->rasterisationListeImage->size(), 3u);
}

// Steps the ticker (which pre-renders the source) and the projection every 16 ms.
std::vector<int> fins(ClipAnimProjection& projection, platform::FrameTicker& ticker) {
    std::vector<int> temps;
    int t = 0;
    // t is captured by reference, so each entry is the time of the step in which the end was
    // signalled.
    projection.declencheurFinAnim([&] { temps.push_back(t); });
    for (; t <= 2000; t += 16) {
        ticker.tick(t);
        projection.boucle(t);
    }
    return temps;
}

TEST_F(RasterisationClipTest, AProjectionOfAThirtyFrameSourceSignalsEveryHalfSecond) {
    ClipAnimProjection projection(effet(30), application());
    const auto temps = fins(projection, ticker);
    ASSERT_FALSE(projection.initailisationRequise);
    // Preparing thirty frames at one per 16 ms tick takes about 480 ms, which leaves room for
    // three ends before 2000.
    ASSERT_EQ(temps.size(), 3u);
    // Thirty frames at 60 a second last 500 ms, and a signal can only fall on a 16 ms step.
    for (std::size_t i = 1; i < temps.size(); ++i) EXPECT_NEAR(temps[i] - temps[i - 1], 500, 16);
}

TEST_F(RasterisationClipTest, AProjectionOfAOneFrameSourceShowsItAndSignalsOnceAfterOneFrame) {
    ClipAnimProjection projection(effet(1), application());
    const auto temps = fins(projection, ticker);
    EXPECT_TRUE(projection.texture().source());
    // Comparing the whole list also catches a repeated signal; 32 is the third step, after 0 and
    // 16.
    EXPECT_EQ(temps, std::vector<int>{32});
}

}  // namespace
