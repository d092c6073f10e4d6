/*
 * Draws styled text offscreen and checks it by golden image, by where certain colours land, or by
 * comparing whole frames. find() reduces a frame to the count and bounding box of one colour, so
 * tests can tell fill, outline and shadow apart by giving each its own colour. Layout tests read
 * sizes from the Text node directly, and the font tests show that text falls back to the default
 * family until a named font is registered. Fonts go into a library shared across the process, so
 * the tests use separate family names.
 */
#include "platform/gfx/scene/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "OffscreenRenderer.h"
#include "net/LoopbackHttpServer.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/text/FontLoader.h"
#include "platform/gfx/text/TextShaper.h"
#include "platform/net/HttpClient.h"

namespace platform::gfx {
namespace {

constexpr std::uint32_t kBackground = 0x202830;

std::uint32_t rgbAt(const Image& image, int x, int y) { return image.pixel(x, y) >> 8; }

// Pixels whose colour is within tolerance of rgb, and their bounding box.
struct Found {
    // The box starts inverted, with minima above any image coordinate and maxima at -1, so the
    // first match sets all four. With no match it stays inverted; check count before trusting it.
    int count = 0, x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
};
Found find(const Image& image, std::uint32_t rgb, int tolerance = 24) {
    Found f;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t c = rgbAt(image, x, y);
            bool near = true;
            // All three channels must be close, which leaves out most antialiased edge pixels, so
            // the box is that of the solid ink.
            for (int s = 0; s < 24; s += 8) near &= std::abs(int(c >> s & 0xFF) - int(rgb >> s & 0xFF)) <= tolerance;
            if (!near) continue;
            ++f.count;
            f.x0 = std::min(f.x0, x), f.y0 = std::min(f.y0, y), f.x1 = std::max(f.x1, x), f.y1 = std::max(f.y1, y);
        }
    return f;
}

// Compares alpha too, and walks a's size, so b must be at least as large.
int differingPixels(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TextStyle style(float size = 16) {
    TextStyle s;
    s.fontSize = size;
    s.fill = 0xFFFFFF;
    return s;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = test::OffscreenRenderer::renderer(kBackground);
        ASSERT_TRUE(renderer);
    }
    Image draw(const std::shared_ptr<Container>& node) {
        // Each call shows just the given node, and the previous one leaves the tree.
        root->removeChildren();
        root->addChild(node);
        renderer->render(*root);
        return renderer->readPixels();
    }
    std::shared_ptr<Text> textAt(const std::string& s, const TextStyle& st, float x = 4, float y = 4) {
        auto t = Text::create(s, st);
        t->setPosition(x, y);
        return t;
    }
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Container> root = Container::create();
};

TEST_F(TextTest, StylesMatchGoldenImages) {
    struct Case {
        const char* golden;
        std::string text;
        std::function<void(TextStyle&)> set;
    };
    // Each setter runs after style(20), so it may override the size, as the wrapping and
    // right-to-left cases do. The latter mixes Hebrew with digits and punctuation, which run in
    // different directions within one line.
    const Case cases[] = {
        {"text_fill", "Hag", [](TextStyle& s) { s.fill = 0xFFD060; }},
        {"text_stroke", "Hag", [](TextStyle& s) { s.stroke = 0xC02040, s.strokeThickness = 4; }},
        {"text_shadow", "Hag",
         [](TextStyle& s) { s.dropShadow = true, s.dropShadowBlur = 2, s.dropShadowDistance = 4, s.dropShadowColor = 0x00C0FF; }},
        {"text_wrap_center", "a bb ccc dd",
         [](TextStyle& s) { s.wordWrap = true, s.wordWrapWidth = 30, s.align = text::Align::Center, s.fontSize = 12; }},
        {"text_right_to_left", "\u05E9\u05DC\u05D5\u05DD 12!", [](TextStyle& s) { s.fontSize = 13; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        TextStyle s = style(20);
        c.set(s);
        EXPECT_TRUE(test::matchesGolden(draw(textAt(c.text, s)), c.golden));
    }
}

TEST_F(TextTest, FillStrokeAndShadowLandWhereTheStyleSays) {
    TextStyle s = style(24);
    s.fill = 0xFFFFFF;
    // The plain letter is the yardstick for the outline and shadow positions below.
    const Found plain = find(draw(textAt("H", s, 10, 10)), 0xFFFFFF);
    ASSERT_GT(plain.count, 30);

    s.stroke = 0xFF0000;
    s.strokeThickness = 4;
    auto stroked = textAt("H", s, 10, 10);
    const Image withStroke = draw(stroked);
    const Found fill = find(withStroke, 0xFFFFFF), red = find(withStroke, 0xFF0000);
    EXPECT_GT(red.count, 30);
    EXPECT_LT(red.x0, fill.x0);  // the outline surrounds the fill
    EXPECT_GT(red.x1, fill.x1);
    EXPECT_NEAR(fill.x0 - plain.x0, 2, 1);  // the box grew by the outline: glyphs move in by half of it
    // Thickness 4 adds 2 on either side, so the box is 4 wider in all.
    EXPECT_NEAR(stroked->localSize().x - Text::create("H", style(24))->localSize().x, 4, 0.01);

    // Thickness 0 turns the outline off although its colour stays set, so only the shadow can
    // widen the letter.
    s.strokeThickness = 0;
    s.dropShadow = true;
    s.dropShadowColor = 0x00FF00;
    s.dropShadowAngle = 0;  // straight to the right
    s.dropShadowDistance = 6;
    const Found shadow = find(draw(textAt("H", s, 10, 10)), 0x00FF00);
    EXPECT_GT(shadow.count, 10);
    // The letter covers part of its shadow, but the right edge stands clear, 6 pixels past the
    // plain letter's, while the top does not move because the offset is purely horizontal.
    EXPECT_NEAR(shadow.x1 - plain.x1, 6, 1);
    EXPECT_NEAR(shadow.y0, plain.y0, 1);
}

TEST_F(TextTest, SizeAnchorAndChangesFollowTheLayout) {
    auto t = Text::create("Hello", style(16));
    const float w = t->width(), h = t->height();
    EXPECT_FLOAT_EQ(w, t->layout().width);
    EXPECT_FLOAT_EQ(h, t->layout().lineHeight);

    t->setText("Hello, world");
    EXPECT_GT(t->width(), w);
    TextStyle wrapped = style(16);
    wrapped.wordWrap = true;
    // Narrow enough to break "Hello, world" once, between its two words.
    wrapped.wordWrapWidth = 60;
    t->setStyle(wrapped);
    EXPECT_EQ(t->layout().lines.size(), 2u);
    EXPECT_FLOAT_EQ(t->height(), 2 * h);
    t->setScale(2, -1);
    EXPECT_FLOAT_EQ(t->height(), 2 * h);  // displayed size ignores the sign of the scale
    EXPECT_FLOAT_EQ(t->width(), 2 * t->localSize().x);

    t->setAnchor(0.5f, 1);
    const auto box = t->contentBounds();
    ASSERT_TRUE(box.has_value());
    // Bounds are in the text's own space: with anchor (0.5, 1) they reach from half the width left
    // of the origin and a full height above it, and the scale of (2, -1) plays no part.
    EXPECT_FLOAT_EQ(box->x, -t->localSize().x / 2);
    EXPECT_FLOAT_EQ(box->y, -t->localSize().y);
    t->setText("");
    EXPECT_FALSE(t->contentBounds().has_value());

    // Anchored at its centre, the text's ink is centred on its position.
    auto centred = textAt("HHHH", style(16), 32, 32);
    centred->setAnchor(0.5f, 0.5f);
    const Found ink = find(draw(centred), 0xFFFFFF);
    // Capitals have no descenders, so their ink is not quite centred in the line's height; hence
    // the looser vertical tolerance.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 32, 1.5);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, 32, 3);
}

TEST_F(TextTest, MissingFamiliesAndFailedFontUrlsDrawInTheDefaultFamily) {
    const Image reference = draw(textAt("Fallback", style(11)));
    ASSERT_GT(find(reference, 0xFFFFFF).count, 20);

    TextStyle missing = style(11);
    missing.fontFamily = {"No Such Family"};
    // An unknown family must match the reference exactly, so even one differing pixel fails.
    EXPECT_EQ(differingPixels(draw(textAt("Fallback", missing)), reference), 0);

    platform::test::LoopbackHttpServer server;
    EventLoop loop;
    HttpClient http(loop);
    text::FontLoader loader(http, text::FontLibrary::shared());
    // Empty until the callback runs, which keeps "no answer yet" distinct from "failed".
    std::optional<bool> loaded;
    loader.load({"Burrow Remote", server.url("/fonts/missing.ttf")}, [&](bool ok, const std::string&) { loaded = ok; });
    TextStyle remote = style(11);
    remote.fontFamily = {"Burrow Remote"};
    auto t = textAt("Fallback", remote);
    EXPECT_EQ(differingPixels(draw(t), reference), 0);  // drawn at once, before the answer
    ASSERT_TRUE(loop.runUntil([&] { return loaded.has_value(); }, 20000));
    EXPECT_FALSE(*loaded);
    // The same node is drawn again after the failure, so a failed load must not disturb text
    // already on show.
    EXPECT_EQ(differingPixels(draw(t), reference), 0);
}

TEST_F(TextTest, RegisteredFontReplacesTheFallbackOnceItArrives) {
    TextStyle s = style(14);
    // Not registered yet, so the first width is measured in the fallback family.
    s.fontFamily = {"Burrow Late Mono"};
    auto t = Text::create("iiii", s);
    const float before = t->width();
    // The test depends on DejaVu Sans Mono being installed at this path.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    ASSERT_TRUE(text::FontLibrary::shared().registerFont("Burrow Late Mono", std::move(bytes), 400, false, error));
    // Nothing on t was changed, so its measurements must be refreshed by the registration itself.
    // In a proportional font the letter i is narrow, which is why four of them reveal the switch.
    EXPECT_GT(t->width(), before * 1.5f);  // monospaced i's are as wide as any letter
}

}  // namespace
}  // namespace platform::gfx
