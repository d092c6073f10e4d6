/*
 * Draws tiling sprites and nine-slice planes offscreen and compares them with colours worked out
 * on the CPU, plus a golden image for each. Test pictures are blocks of pure colour with nearest
 * filtering, so each probed pixel shows which part of the texture was sampled. For tiling, every
 * pixel of the frame is mapped back to a texel and checked; for nine-slices, probes sit close to
 * the borders between slices. Both shapes are also checked for the sizes and bounds they report.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OffscreenRenderer.h"
#include "platform/gfx/scene/NineSlicePlane.h"
#include "platform/gfx/scene/TilingSprite.h"

namespace platform::gfx {
namespace {

constexpr std::uint32_t kBackground = 0x202830;
// Indexed by row * 2 + column, hence top left, top right, bottom left, bottom right.
constexpr std::uint32_t kQuadrant[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

std::uint32_t rgbAt(const Image& image, int x, int y) { return image.pixel(x, y) >> 8; }

// 16 x 8: the left half magenta, the right half four 4 x 4 quadrants (red, green / blue, white).
std::shared_ptr<TextureSource> atlas() {
    auto s = TextureSource::fromImage(test::makeImage(16, 8, [](int x, int y) -> std::uint32_t {
        // Magenta is none of the expected colours, so any sampling outside the atlas frame stands
        // out.
        if (x < 8) return 0xFF00FFFF;
        // For x = 13, y = 5 the index is 2 + 1 = 3, white; the shift makes room for an opaque
        // alpha.
        return kQuadrant[(y >= 4) * 2 + (x - 8 >= 4)] << 8 | 0xFF;
    }));
    s->linearFiltering = false;
    return s;
}

class TexturedShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = test::OffscreenRenderer::renderer(kBackground);
        ASSERT_TRUE(renderer);
    }
    Image draw(const std::shared_ptr<Container>& node) {
        root->removeChildren();
        root->addChild(node);
        renderer->render(*root);
        return renderer->readPixels();
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Container> root = Container::create();
};

TEST_F(TexturedShapesTest, TilingRepeatsWholeTexturesAndAtlasFramesAlike) {
    auto source = atlas();
    // The same quadrants as the atlas frame, filling a whole texture, so one formula predicts both
    // kinds of tiling.
    auto wholeSource = TextureSource::fromImage(test::makeImage(8, 8, [](int x, int y) -> std::uint32_t {
        return kQuadrant[(y >= 4) * 2 + (x >= 4)] << 8 | 0xFF;
    }));
    wholeSource->linearFiltering = false;
    struct Case {
        const char* name;
        Texture texture;
        Point position, scale;
    };
    const Case cases[] = {
        {"whole texture", Texture(wholeSource), {3, -2}, {1, 1}},
        {"atlas frame", Texture(source, {8, 0, 8, 8}), {3, -2}, {1, 1}},
        {"whole texture scaled", Texture(wholeSource), {-5, 6}, {2, 1.5f}},
        {"atlas frame scaled", Texture(source, {8, 0, 8, 8}), {-5, 6}, {2, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tiles = TilingSprite::create(c.texture, 40, 30);
        tiles->setPosition(10, 12);
        tiles->setTilePosition(c.position.x, c.position.y);
        tiles->setTileScale(c.scale.x, c.scale.y);
        const Image image = draw(tiles);
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 10 && x < 50 && y >= 12 && y < 42;
                // Pixel centre in the area, back into texture pixels, wrapped.
                const float u = (float(x - 10) + 0.5f - c.position.x) / c.scale.x;
                const float v = (float(y - 12) + 0.5f - c.position.y) / c.scale.y;
                // C++ remainders keep the sign of the dividend, so 8 is added before the second
                // one. With tile position 3, the first column has u = 0.5 - 3 = -2.5, floor -3,
                // which wraps to texel 5.
                const int tu = ((int(std::floor(u)) % 8) + 8) % 8, tv = ((int(std::floor(v)) % 8) + 8) % 8;
                // In the scaled cases pixel (20, 20) has u = (10.5 + 5) / 2 = 7.75 and v = (8.5 -
                // 6) / 1.5 = 1.67, so texel (7, 1), in the green quadrant.
                const std::uint32_t want = inside ? kQuadrant[(tv >= 4) * 2 + (tu >= 4)] : kBackground;
                // Pixels on a texel seam may round either way.
                const bool seam = std::abs(u - std::round(u)) < 0.02f || std::abs(v - std::round(v)) < 0.02f;
                // Every mismatch off a seam is counted, but just the first three are printed.
                // Seams do occur: at scale 1.5, row 19 gives v = (7.5 - 6) / 1.5 = 1 exactly.
                if (!seam && rgbAt(image, x, y) != want && wrong++ < 3)
                    ADD_FAILURE() << "(" << x << "," << y << ") " << std::hex << rgbAt(image, x, y) << " want " << want;
            }
        EXPECT_EQ(wrong, 0);
    }
    auto tiles = TilingSprite::create(Texture(source, {8, 0, 8, 8}), 44, 20);
    tiles->setPosition(10, 22);
    tiles->setTilePosition(2, 1);
    // A quarter of 44 and half of 20 put the local box at (-11, -10) and end it at (33, 10), so x
    // = 30 is a hit and x = 34 a miss.
    tiles->setAnchor(0.25f, 0.5f);
    tiles->setTint(0xFFC080);
    EXPECT_TRUE(test::matchesGolden(draw(tiles), "tiling_sprite"));
    const auto box = tiles->contentBounds();
    ASSERT_TRUE(box.has_value());
    EXPECT_FLOAT_EQ(box->x, -11);
    EXPECT_FLOAT_EQ(box->y, -10);
    EXPECT_TRUE(tiles->containsLocal({30, 9}));
    EXPECT_FALSE(tiles->containsLocal({34, 0}));
}

TEST_F(TexturedShapesTest, NineSliceKeepsCornersAndStretchesEdgesAndCentre) {
    // 12 x 12 with 4-pixel borders: corners red, edges green, centre blue.
    auto source = TextureSource::fromImage(test::makeImage(12, 12, [](int x, int y) -> std::uint32_t {
        // Counts on how many axes the texel lies in a border: 2 makes a corner, 1 an edge, 0 the
        // centre.
        const int edges = (x < 4 || x >= 8) + (y < 4 || y >= 8);
        return edges == 2 ? 0xFF0000FF : edges == 1 ? 0x00FF00FF : 0x0000FFFF;
    }));
    source->linearFiltering = false;
    auto plane = NineSlicePlane::create(Texture(source), 4, 4, 4, 4);
    plane->setPosition(8, 10);
    // The plane covers x 8..48 and y 10..40. Corners keep their 4 pixels, so the stretched middle
    // runs over x 12..44 and y 14..36. The probes at (11, 13) and (44, 36) are the innermost
    // corner pixels, and x = 7 and x = 48 lie just outside.
    plane->setSize(40, 30);
    EXPECT_FLOAT_EQ(plane->width(), 40);
    const Image image = draw(plane);
    struct Probe {
        int x, y;
        std::uint32_t rgb;
    };
    for (const Probe& p : {Probe{9, 11, 0xFF0000}, Probe{11, 13, 0xFF0000}, Probe{46, 38, 0xFF0000},
                           Probe{44, 36, 0xFF0000}, Probe{30, 11, 0x00FF00}, Probe{9, 25, 0x00FF00},
                           Probe{46, 25, 0x00FF00}, Probe{30, 38, 0x00FF00}, Probe{14, 16, 0x0000FF},
                           Probe{42, 34, 0x0000FF}, Probe{7, 25, kBackground}, Probe{48, 25, kBackground}}) {
        EXPECT_EQ(rgbAt(image, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
    // Too small for both borders: they shrink to meet, nothing of the centre shows.
    plane->setSize(6, 40);
    const Image small = draw(plane);
    EXPECT_EQ(rgbAt(small, 9, 11), 0xFF0000u);
    EXPECT_EQ(rgbAt(small, 12, 11), 0xFF0000u);
    EXPECT_EQ(rgbAt(small, 14, 11), kBackground);
    EXPECT_EQ(rgbAt(small, 10, 30), 0x00FF00u);

    auto framed = NineSlicePlane::create(Texture(source), 4, 4, 4, 4);
    EXPECT_FLOAT_EQ(framed->width(), 12);  // unsized: the texture's size
    EXPECT_FLOAT_EQ(framed->contentBounds()->height, 12);
    framed->setPosition(6, 8);
    framed->setSize(52, 40);
    framed->setAlpha(0.75f);
    EXPECT_TRUE(test::matchesGolden(draw(framed), "nine_slice_plane"));
}

}  // namespace
}  // namespace platform::gfx
