/*
 * Checks that vector shapes are filled and outlined with the right colour and alpha. Each test
 * records drawing calls on a Graphics node, renders it alone over a known background and compares
 * pixels with colours worked out by `over`. Half-transparent paint is used so that an area covered
 * twice would come out too strong. Line and fill styles apply to the shapes that follow them, so
 * the order of the chained calls matters.
 */
#include "platform/gfx/scene/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "OffscreenRenderer.h"

namespace platform::gfx {
namespace {

constexpr std::uint32_t kBackground = 0x202830;
constexpr float kPi = std::numbers::pi_v<float>;

// Pixels hold red, green, blue and alpha from the top byte down; the shift drops alpha.
std::uint32_t rgbAt(const Image& image, int x, int y) { return image.pixel(x, y) >> 8; }

// rgb at alpha over the background, channel by channel.
std::uint32_t over(std::uint32_t rgb, float alpha, std::uint32_t below = kBackground) {
    std::uint32_t out = 0;
    // The shift binds tighter than the &, so each step takes one channel. Half-alpha red over
    // 0x202830 gives 143.5, 20 and 24, rounded to 0x901418.
    for (int s = 0; s < 24; s += 8)
        out |= std::uint32_t(std::lround(float(rgb >> s & 0xFF) * alpha + float(below >> s & 0xFF) * (1 - alpha))) << s;
    return out;
}

::testing::AssertionResult near(std::uint32_t got, std::uint32_t want) {
    // Allows a difference of 2 in each channel on its own. Comparing whole numbers would let one
    // step in red outweigh everything else.
    for (int s = 0; s < 24; s += 8)
        if (std::abs(int(got >> s & 0xFF) - int(want >> s & 0xFF)) > 2)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}

class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = test::OffscreenRenderer::renderer(kBackground);
        // Stops a test here when no renderer can be had, before draw would use a null pointer.
        ASSERT_TRUE(renderer);
    }
    Image draw(const std::shared_ptr<Container>& node) {
        // Empties the root first, so a second call in one test shows its own node only.
        root->removeChildren();
        root->addChild(node);
        renderer->render(*root);
        return renderer->readPixels();
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Container> root = Container::create();
};

// Every primitive with a half-transparent fill and a 4-pixel outline at 0.75:
// a point well inside shows the fill, a point on the edge the outline, a point
// outside the background.
TEST_F(GraphicsTest, EachPrimitiveFillsAndOutlinesWithItsOwnAlpha) {
    struct Probe {
        int x, y;
    };
    struct Case {
        const char* name;
        std::function<void(Graphics&)> shape;
        Probe inside, edge, outside;
    };
    // The outside points sit close to the shape. (10, 10) is the corner cut off by the rounding,
    // (48, 16) is about 22.6 from the circle's centre with the outline ending at 22, and (35, 35)
    // lies in the notch of the polygon.
    const Case cases[] = {
        {"rectangle", [](Graphics& g) { g.drawRect(10, 10, 40, 30); }, {30, 25}, {10, 25}, {30, 45}},
        {"rounded rectangle", [](Graphics& g) { g.drawRoundedRect(10, 10, 40, 30, 10); }, {30, 25}, {30, 10}, {10, 10}},
        {"circle", [](Graphics& g) { g.drawCircle(32, 32, 20); }, {32, 32}, {52, 32}, {48, 16}},
        {"ellipse", [](Graphics& g) { g.drawEllipse(32, 32, 24, 12); }, {32, 32}, {32, 20}, {32, 16}},
        {"concave polygon", [](Graphics& g) { g.drawPolygon({{10, 10}, {50, 10}, {50, 20}, {20, 20}, {20, 50}, {10, 50}}); },
         {15, 40}, {50, 15}, {35, 35}},
        {"closed path with an arc",
         [](Graphics& g) { g.moveTo(32, 32).lineTo(52, 32).arc(32, 32, 20, 0, kPi / 2).closePath(); },
         {38, 38}, {42, 32}, {26, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = Graphics::create();
        g->lineStyle(4, 0xFFFF00, 0.75f).beginFill(0xFF0000, 0.5f);
        c.shape(*g);
        const Image image = draw(g);
        const std::uint32_t fill = over(0xFF0000, 0.5f);
        EXPECT_TRUE(near(rgbAt(image, c.inside.x, c.inside.y), fill));
        // The outline straddles the edge, so part of it lies over the fill and part over the bare
        // background. Either mix is accepted, as the probed pixel may fall on either side.
        EXPECT_TRUE(near(rgbAt(image, c.edge.x, c.edge.y), over(0xFFFF00, 0.75f, fill)) ||
                    near(rgbAt(image, c.edge.x, c.edge.y), over(0xFFFF00, 0.75f)));
        EXPECT_EQ(rgbAt(image, c.outside.x, c.outside.y), kBackground);
    }
}

TEST_F(GraphicsTest, OpenPathsAreOutlinedOnceAndFillsStopAtEndFill) {
    auto g = Graphics::create();
    // The path grows with each lineTo and is never closed, so the left side between (8, 50) and
    // (8, 10) must stay empty.
    g->lineStyle(6, 0x00FF00, 0.5f).moveTo(8, 10).lineTo(56, 10).lineTo(56, 50).lineTo(8, 50);
    // A width of zero turns the outline off for what follows, and no fill has been started yet.
    g->lineStyle(0).drawRect(30, 24, 6, 6);  // neither filled nor outlined: draws nothing
    // endFill comes between the two rectangles, so the first is blue and the second leaves no
    // trace.
    g->beginFill(0x0000FF).drawRect(40, 24, 6, 6).endFill().drawRect(48, 24, 6, 6);
    const Image image = draw(g);
    const std::uint32_t line = over(0x00FF00, 0.5f);
    // Each step rebuilt the path instead of stacking copies: half alpha stays half alpha.
    EXPECT_TRUE(near(rgbAt(image, 30, 10), line));
    EXPECT_TRUE(near(rgbAt(image, 56, 30), line));
    EXPECT_TRUE(near(rgbAt(image, 56, 10), line));  // the mitred corner is covered once
    EXPECT_TRUE(near(rgbAt(image, 30, 50), line));
    EXPECT_EQ(rgbAt(image, 8, 30), kBackground);    // open: no closing side
    EXPECT_EQ(rgbAt(image, 32, 26), kBackground);
    EXPECT_EQ(rgbAt(image, 42, 26), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 50, 26), kBackground);

    g->clear();
    // A cleared node has no bounds at all, rather than an empty rectangle at the origin.
    EXPECT_FALSE(g->contentBounds().has_value());
    EXPECT_EQ(rgbAt(draw(g), 30, 10), kBackground);
}

TEST_F(GraphicsTest, VectorShapesMatchGolden) {
    auto g = Graphics::create();
    g->lineStyle(2, 0xFFFFFF, 0.8f).beginFill(0x3080FF, 0.6f).drawRoundedRect(4, 4, 26, 18, 6);
    g->lineStyle(3, 0xFF8000).beginFill(0x40C040).drawCircle(46, 14, 10);
    g->lineStyle(1, 0xFFFF00, 0.5f).beginFill(0xC04080, 0.7f).drawEllipse(16, 40, 12, 7);
    // endFill comes before the path, so it is outlined without a fill. The arc runs anticlockwise
    // from (60, 50) up to (50, 40).
    g->lineStyle(2, 0x00FFFF).endFill().moveTo(34, 60).lineTo(42, 30).lineTo(50, 60).arc(50, 50, 10, 0, -kPi / 2, true);
    // The last point lies inside the triangle of the others, which makes the polygon concave.
    g->lineStyle(0).beginFill(0xFFFFFF, 0.4f).drawPolygon({{4, 60}, {14, 50}, {24, 60}, {14, 56}});
    EXPECT_TRUE(test::matchesGolden(draw(g), "vector_shapes"));
}

}  // namespace
}  // namespace platform::gfx
