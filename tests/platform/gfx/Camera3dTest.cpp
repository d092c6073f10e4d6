/*
 * Checks the tilted 3D camera twice over: as arithmetic, through project, groundAt and scaleAt,
 * and as pixels drawn through the scene fixture. groundCamera builds the camera for all the tests,
 * so the expected numbers follow from its focus, tilt and pull-back. The projection tests draw
 * nothing; they compare with a closed formula, send screen points to the ground and back, and read
 * the child order after a transform update. The fixture tests hang the camera under the scene
 * root, draw a frame, and use project to work out which pixels to probe.
 */
#include "platform/gfx/scene/Camera3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneFixture.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Sprite3d.h"

namespace platform::gfx {
namespace {

using namespace test;
constexpr float kPi = std::numbers::pi_v<float>;

// A camera looking at ground point (cx, cy) from `pullBack` units farther than
// the focus, tilted by `tilt`, its view centre at the 2D origin.
std::shared_ptr<Camera3d> groundCamera(float focus, float tilt, float cx, float cy, float pullBack) {
    auto camera = Camera3d::create();
    // Both planes move out with the pull-back, so the depth range keeps its place around the
    // ground point however far the eye retreats.
    camera->setPlanes(focus, 10 + pullBack, 10000 + pullBack);
    camera->setEuler(tilt, 0, 0);
    // The camera retreats along its own view axis, which keeps (cx, cy, 0) in the view centre. At
    // a tilt of 135 degrees and a pull-back of 400 it moves about 283 down in y and 283 up in z.
    // With no pull-back it sits on the ground point, and the eye is one focus length behind it.
    camera->setPosition3d(cx, cy - pullBack * std::cos(tilt), pullBack * std::sin(tilt));
    return camera;
}

TEST(Camera3dProjection, GroundPointsProjectByTheTiltedPinholeFormula) {
    struct Case {
        float tilt, pullBack;
    };
    const float F = 1600, cx = 100, cy = 250;
    for (const Case& c : {Case{kPi - kPi / 4, 0}, Case{kPi - kPi / 4, 400}, Case{kPi / 2, 0}, Case{kPi / 2, 1600}}) {
        SCOPED_TRACE(::testing::Message() << "tilt " << c.tilt << " pull-back " << c.pullBack);
        auto camera = groundCamera(F, c.tilt, cx, cy, c.pullBack);
        const float s = std::sin(c.tilt), k = std::cos(c.tilt) / s, e = c.pullBack;
        for (Point3 p : {Point3{100, 250, 0}, Point3{-300, 40, 0}, Point3{520, 900, 0}, Point3{0, -200, 0}}) {
            const float dy = p.y - cy;
            // The divisor is the depth of the point: the focus plus the pull-back at the centre,
            // less for points nearer the viewer. For (520, 900) at 135 degrees without pull-back,
            // dy is 650, the depth 1600 - 459.6 = 1140.4 and v about 645.
            const float v = dy * s * F / (F + e + dy * std::cos(c.tilt));
            // The factor (F - v * k) / (F + e) equals F divided by the depth, written in terms of
            // the screen row. In the example above it is (1600 + 645) / 1600, about 1.403, and
            // scaleAt must give the same factor.
            const float u = (p.x - cx) * (F - v * k) / (F + e);
            const auto shown = camera->project(p);
            ASSERT_TRUE(shown);
            EXPECT_NEAR(shown->x, u, 0.05f);
            EXPECT_NEAR(shown->y, v, 0.05f);
            EXPECT_NEAR(*camera->scaleAt(p), (F - v * k) / (F + e), 1e-4f);
        }
    }
}

TEST(Camera3dProjection, ScreenToGroundAndBackGivesTheSameScreenPoint) {
    auto stage = Container::create();
    auto camera = groundCamera(1600, kPi - kPi / 4, -40, 75, 250);
    camera->setPosition(800, 450);  // the view centre at the middle of a 1600 x 900 screen
    stage->addChild(camera);
    const Point screen[] = {{800, 450}, {0, 0}, {1600, 900}, {1600, 0}, {13, 877}, {800, 120}};
    for (Point p : screen) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        // Neither call is preceded by a transform update, so both have to work from the positions
        // as they were set.
        const auto ground = camera->groundAt(p);
        ASSERT_TRUE(ground);
        EXPECT_EQ(ground->z, 0);
        const auto back = camera->project(*ground);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, p.x, 0.02f);
        EXPECT_NEAR(back->y, p.y, 0.02f);
    }
    // At the bottom edge of a 900-high screen things show 1.28 times larger.
    auto bottom = groundCamera(1600, kPi - kPi / 4, 0, 0, 0);
    // At this tilt k is -1, so the scale at row 450 is (1600 + 450) / 1600.
    EXPECT_NEAR(*bottom->scaleAt(*bottom->groundAt({0, 450})), 2050.f / 1600, 1e-4f);
    // Above the horizon (1600 units up at this tilt) no ground shows.
    EXPECT_FALSE(bottom->groundAt({0, -1700}));
    // The scale here is 100 / 1600, which means a depth of 25600. That lies past the far plane at
    // 10000, so groundAt must answer without regard to the planes.
    EXPECT_TRUE(bottom->groundAt({0, -1500}));
}

TEST(Camera3dProjection, DepthSortDrawsFarthestFirstAndKeepsTiesInOrder) {
    auto camera = groundCamera(100, kPi - kPi / 4, 0, 0, 0);
    auto layer = Container3d::create();
    layer->setDepthSort(true);
    camera->addChild(layer);
    std::vector<std::shared_ptr<Container3d>> items;
    for (float y : {30.f, -50.f, 10.f, -50.f, 80.f}) {
        auto item = Container3d::create();
        item->setPosition3d(0, y, 0);
        layer->addChild(item);
        items.push_back(item);
    }
    // The sort happens during the transform update and reorders the child list itself, so the
    // order is read only afterwards.
    camera->updateTransforms();
    const auto& order = layer->children();
    const std::size_t expected[] = {1, 3, 2, 0, 4};  // far (small y) first; the two at -50 keep their order
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], items[expected[i]]) << i;
}

class Camera3dScene : public SceneTest {
protected:
    // With the view centre at (32, 32), ground point (0, 0) lands in the middle of the 64 x 64
    // area that the tests probe.
    std::shared_ptr<Camera3d> camera = groundCamera(64, kPi - kPi / 4, 0, 0, 0);
    void SetUp() override {
        SceneTest::SetUp();
        camera->setPosition(32, 32);
        root->addChild(camera);
    }
};

TEST_F(Camera3dScene, TexturesOnTheTiltedGroundArePerspectiveCorrect) {
    // Red over blue: with perspective the boundary shows above the quad's middle.
    auto source = TextureSource::fromImage(makeImage(16, 16, [](int, int y) -> std::uint32_t {
        return y < 8 ? 0xFF0000FF : 0x0000FFFF;
    }));
    // One texel covers four ground units, so linear filtering would blend red and blue over the
    // rows probed two pixels from the boundary.
    source->linearFiltering = false;
    auto ground = Sprite3d::create(Texture(source));
    ground->setScale3d(4, 4, 1);
    ground->setPosition3d(-32, -32, 0);
    camera->addChild(ground);
    const Image image = draw();
    const float top = camera->project({0, -32, 0})->y, bottom = camera->project({0, 32, 0})->y;
    const float boundary = camera->project({0, 0, 0})->y;
    // The quad runs from about row 15.3 to row 67, so its middle is near 41, while the ground
    // centre projects to row 32. The gap is wide enough to tell perspective from plain stretching.
    ASSERT_LT(boundary, (top + bottom) / 2 - 3);
    EXPECT_EQ(rgbAt(image, 32, int(boundary) - 2), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 32, int(boundary) + 2), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 32, int((top + bottom) / 2) - 1), 0x0000FFu);
}

TEST_F(Camera3dScene, NearPlaneDropsWhatIsBehindTheEye) {
    camera->setPlanes(64, 10, 10000);
    auto behind = Sprite3d::create(Texture(solidSource(0xFF0000FF)));
    // The depth here is 64 - 141, about -77. Dividing by it without clipping would mirror the quad
    // to above the view centre.
    behind->setPosition3d(-4, 200, 0);  // far below the view, past the eye
    auto billboard = Sprite3d::create(Texture(solidSource(0x00FF00FF)));
    billboard->setBillboard(true);
    billboard->setPosition3d(0, 300, 10);
    camera->addChild(behind);
    camera->addChild(billboard);
    const Image image = draw();
    for (int y = 0; y < 64; y += 4)
        for (int x = 0; x < 64; x += 4) ASSERT_EQ(rgbAt(image, x, y), kBackground) << x << "," << y;
    EXPECT_TRUE(billboard->culled());
}

TEST_F(Camera3dScene, TiltedGroundOfTilesAndABillboardMatchGolden) {
    auto light = solidSource(0x8FC06AFF, 16), dark = solidSource(0x4E7F3CFF, 16);
    auto tiles = Container3d::create();
    for (int y = -4; y < 4; ++y)
        for (int x = -4; x < 4; ++x) {
            // For a negative odd sum % gives -1, which still counts as true, so the chequer
            // pattern carries on across zero.
            auto tile = Sprite3d::create(Texture((x + y) % 2 ? dark : light));
            tile->setPosition3d(x * 16.f, y * 16.f, 0);
            tiles->addChild(tile);
        }
    camera->addChild(tiles);
    auto path = Graphics::create();  // plain shapes inside the camera lie on the ground
    path->beginFill(0xC8A060).drawRect(-4, -64, 8, 128);
    camera->addChild(path);
    auto figure = Sprite3d::create(Texture(TextureSource::fromImage(makeImage(8, 16, [](int x, int y) -> std::uint32_t {
        // x % 7 is zero at columns 0 and 7, so below the head the body has a transparent column on
        // either side.
        return y < 6 ? 0xF0D0B0FF : (x % 7 ? 0x3050C0FF : 0x00000000);
    }))));
    figure->setBillboard(true);
    figure->setAnchor(0.5f, 1);
    figure->setPosition3d(10, 20, 0);
    camera->addChild(figure);
    const Image image = draw();
    EXPECT_TRUE(test::matchesGolden(image, "ground_3d"));
    // The billboard stands where its foot point projects.
    const Point foot = *camera->project({10, 20, 0});
    // Three pixels above the foot is well inside the body: the figure shows about 1.28 times
    // larger here, which makes its ten body rows some 13 pixels high.
    EXPECT_EQ(rgbAt(image, int(foot.x), int(foot.y) - 3), 0x3050C0u);
}

}  // namespace
}  // namespace platform::gfx
