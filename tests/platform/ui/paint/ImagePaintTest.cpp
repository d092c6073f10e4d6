/*
 * Checks pictures in elements: tiled, contained and nine-slice backgrounds and borders, img boxes,
 * failed loads, rounded clipping and a live render texture. ImagePaintTest puts small generated
 * pictures into the fixture's store under plain names, and the styles refer to those names as
 * addresses, so nothing has to be loaded. The pictures use flat colour areas, which lets a probe
 * tell which part of a picture landed on a pixel.
 */
#include "PaintFixture.h"

namespace platform::ui::paint::test {
namespace {

using gfx::test::matchesGolden;

// Ordered top left, top right, bottom left, bottom right, to match the index (y >= 4) * 2 + (x >=
// 4).
constexpr std::uint32_t kQuadrant[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// w x h straight RGBA pixels of colour(x, y) as 0xRRGGBB, opaque.
template <class F>
std::vector<std::uint8_t> pixels(int w, int h, F colour) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            // Each cast keeps only the low byte: 0xFFCC00 becomes 255, 204, 0, followed by the
            // opaque alpha.
            out.insert(out.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255});
        }
    return out;
}

class ImagePaintTest : public PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        // 8 x 8 in four 4 x 4 quadrants.
        images.putPixels("tile", 8, 8, pixels(8, 8, [](int x, int y) { return kQuadrant[(y >= 4) * 2 + (x >= 4)]; }));
        // 20 x 10: red left half, blue right half.
        images.putPixels("wide", 20, 10, pixels(20, 10, [](int x, int) { return x < 10 ? 0xFF0000u : 0x0000FFu; }));
        // 30 x 30 frame: 10 px corners yellow, edges green, centre magenta.
        images.putPixels("frame", 30, 30, pixels(30, 30, [](int x, int y) {
            // ex and ey mark the outer 10 px on each axis: both together make a corner, one alone
            // an edge, neither the centre.
            const bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
            return ex && ey ? 0xFFFF00u : ex || ey ? 0x00AA00u : 0xFF00FFu;
        }));
    }
};

TEST_F(ImagePaintTest, TiledContainedAndNineSlice) {
    Node& root = document.root();
    add(root, "position:absolute; left:10px; top:10px; width:50px; height:30px; background-image:url(tile)");
    // The 20 x 10 picture grows by min(60 / 20, 40 / 10) = 3 to 60 x 30. Centred in 40 px it
    // covers y 15 to 45, so y 12 shows the background colour.
    add(root, "position:absolute; left:70px; top:10px; width:60px; height:40px; background-color:#444444;"
              "background-image:url(wide); background-repeat:no-repeat; background-size:contain; background-position:center");
    // The border adds to the size, so the whole box is 120 x 80 and ends at (130, 140); the probe
    // at (127, 137) is in its last corner. The slice has no "fill", so the magenta centre must not
    // appear.
    add(root, "position:absolute; left:10px; top:60px; width:100px; height:60px; border:10px solid #000000;"
              "border-image:url(frame) 10 round");
    add(root, "position:absolute; left:140px; top:10px; width:40px; height:20px; padding:2px", "img")
        ->setAttribute("src", "wide");
    // Without a size the box takes the picture's 20 x 10: (159, 49) is its last pixel and x 161 is
    // past it.
    add(root, "position:absolute; left:140px; top:40px", "img")->setAttribute("src", "wide");
    const gfx::Image image = draw();
    EXPECT_TRUE(matchesGolden(image, "images"));
    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    // Tiles repeat every 8 px from the box's corner at (10, 10). Pixel (23, 11) is 13 px in, 13
    // mod 8 = 5, which falls in the green right half; (13, 17) is at (3, 7), in the blue lower
    // left.
    const Probe probes[] = {
        {"tile top left", 11, 11, 0xFF0000}, {"tile next repeat", 23, 11, 0x00FF00}, {"tile lower", 13, 17, 0x0000FF},
        {"contain letterbox", 100, 12, 0x444444}, {"contained left", 80, 30, 0xFF0000}, {"contained right", 120, 30, 0x0000FF},
        {"frame corner", 12, 62, 0xFFFF00}, {"frame top edge", 60, 64, 0x00AA00}, {"frame centre unfilled", 60, 100, kBackdrop},
        {"frame right corner", 127, 137, 0xFFFF00}, {"img left", 145, 20, 0xFF0000}, {"img right", 175, 20, 0x0000FF},
        {"img padding", 140, 10, kBackdrop}, {"natural size", 159, 49, 0x0000FF}, {"past natural size", 161, 45, kBackdrop},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(rgbAt(image, p.x, p.y), p.rgb)) << p.what;
}

TEST_F(ImagePaintTest, FailedPicturesLeaveTheBoxEmpty) {
    Node& root = document.root();
    // The fixture's loader fails this address, so only the background colour may show.
    add(root, "position:absolute; left:10px; top:10px; width:40px; height:40px; background-color:#335577", "img")
        ->setAttribute("src", "fail:missing.png");
    add(root, "position:absolute; left:60px; top:10px; width:40px; height:40px; background-color:#775533;"
              "background-image:url(fail:gone.png)");
    gfx::Image image = draw();
    for (int y = 10; y < 50; y += 3)
        for (int x = 10; x < 100; x += 3) {
            // x 50 to 60 is the gap between the two boxes, where the backdrop shows.
            if (x >= 50 && x < 60) continue;
            ASSERT_EQ(rgbAt(image, x, y), x < 50 ? 0x335577u : 0x775533u) << x << "," << y;
        }
    EXPECT_EQ(images.find("fail:missing.png")->state, ImageStore::State::Failed);
    // A picture put later under the address shows at the next frame.
    images.putPixels("fail:missing.png", 2, 2, pixels(2, 2, [](int, int) { return 0x00FF00u; }));
    image = draw();
    EXPECT_TRUE(near(rgbAt(image, 30, 30), 0x00FF00));
}

TEST_F(ImagePaintTest, RoundedCornersCutBackgroundImages) {
    add(document.root(), "position:absolute; left:10px; top:10px; width:60px; height:60px; border-radius:20px;"
                         "background-image:url(tile)");
    const gfx::Image image = draw();
    // The corner's circle has its centre at (30, 30) and radius 20; (11, 11) is about 26 px away
    // from it.
    EXPECT_EQ(rgbAt(image, 11, 11), kBackdrop) << "outside the rounded corner";
    EXPECT_EQ(rgbAt(image, 68, 68), kBackdrop);
    // (42, 11) is 32 px and 1 px into the tiling, a tile's top left quadrant; (46, 46) is 36 px
    // in, 36 mod 8 = 4, its bottom right one.
    EXPECT_TRUE(near(rgbAt(image, 42, 11), kQuadrant[0])) << "the top edge between the corners";
    EXPECT_TRUE(near(rgbAt(image, 46, 46), kQuadrant[3]));
}

// A scene drawn into a render texture each frame shows live inside an element.
TEST_F(ImagePaintTest, LiveRenderInAnElement) {
    auto live = gfx::RenderTexture::create(20, 20);
    auto scene = gfx::Graphics::create();
    scene->beginFill(0xff0000).drawRect(0, 0, 20, 20).endFill();
    renderer->render(*scene, *live);
    // The texture is shown under a name that an img can use as its src, without going through the
    // loader.
    painter.showTexture("scene:live", live->texture());
    add(document.root(), "position:absolute; left:10px; top:10px", "img")->setAttribute("src", "scene:live");
    gfx::Image image = draw();
    EXPECT_TRUE(near(rgbAt(image, 20, 20), 0xff0000));
    EXPECT_EQ(rgbAt(image, 35, 20), kBackdrop) << "sized by the surface: 20 x 20";
    scene->clear();
    scene->beginFill(0x00ff00).drawRect(0, 0, 20, 20).endFill();
    // Rendering again into the same texture is enough: no style or attribute changes, so the draw
    // below repaints no node and still shows green.
    renderer->render(*scene, *live);
    image = draw();
    EXPECT_TRUE(near(rgbAt(image, 20, 20), 0x00ff00)) << "the next frame shows the new render";
    EXPECT_EQ(painter.lastStats().repainted, 0);
}

}  // namespace
}  // namespace platform::ui::paint::test
