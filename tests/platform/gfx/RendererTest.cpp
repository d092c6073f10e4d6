/*
 * Draws small scene graphs through the GL renderer into an offscreen target and checks the pixels
 * read back, the number of draw calls or the life of GL objects. A test hangs nodes under the
 * fixture's root and renders them, usually through draw(), which also reads the frame back; a
 * draw-call count read afterwards belongs to that frame. Exact colour probes sit inside a shape or
 * just past its edge, with 0x202830 standing for untouched background, and the sample scene is
 * compared with a stored golden image. Loops over several scenes empty the root first, so that one
 * case cannot show through in the next.
 */
#include "platform/gfx/gl/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include <epoxy/gl.h>

#include "OffscreenRenderer.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/scene/Sprite.h"

namespace platform::gfx {
namespace {

using test::OffscreenRenderer;

// 16 x 16: red, green / blue, white quadrants.
std::shared_ptr<TextureSource> quadrants() {
    // The callback returns 0xRRGGBBAA with straight alpha, and y grows downwards, so y < 8 is the
    // top half.
    return TextureSource::fromImage(test::makeImage(16, 16, [](int x, int y) -> std::uint32_t {
        if (y < 8) return x < 8 ? 0xFF0000FF : 0x00FF00FF;
        return x < 8 ? 0x0000FFFF : 0xFFFFFFFF;
    }));
}

std::shared_ptr<TextureSource> solid(std::uint32_t rgba, int size = 8) {
    return TextureSource::fromImage(test::solidImage(size, size, rgba));
}

// The default anchor puts the sprite's top left corner at (x, y), so an 8-pixel solid at (20, 20)
// covers pixels 20 to 27 on both axes.
std::shared_ptr<Sprite> spriteAt(std::shared_ptr<TextureSource> source, float x, float y) {
    auto s = Sprite::create(Texture(std::move(source)));
    s->setPosition(x, y);
    return s;
}

// Pixels are packed as 0xRRGGBBAA; the shift drops alpha and leaves 0xRRGGBB to compare with.
std::uint32_t rgbAt(const Image& image, int x, int y) { return image.pixel(x, y) >> 8; }

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::renderer();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null renderer.
        ASSERT_TRUE(renderer);
    }
    // Reading back must follow the render, as it returns what the last frame left.
    Image draw() {
        renderer->render(*root);
        return renderer->readPixels();
    }
    // Declared before root, hence destroyed after it: nodes still in the tree at the end of a test
    // let go of their textures while the renderer exists.
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Container> root = Container::create();
};

TEST_F(RendererTest, SampleSceneMatchesGolden) {
    auto tex = quadrants();
    root->addChild(spriteAt(tex, 4, 4));

    auto framed = Sprite::create(Texture(tex, {8, 0, 8, 8}));  // the green quadrant only
    framed->setPosition(28, 4);
    framed->setScale(2, 2);
    root->addChild(framed);

    auto turned = spriteAt(tex, 54, 12);
    turned->setAnchor(0.5f, 0.5f);
    turned->setRotation(std::numbers::pi_v<float> / 4);
    turned->setTint(0xFFFF00);
    root->addChild(turned);

    auto shapes = Graphics::create();
    shapes->beginFill(0xFF8000).drawCircle(16, 46, 10);
    shapes->beginFill(0x3080FF, 0.5f).drawRect(4, 38, 24, 12);
    root->addChild(shapes);

    auto group = Container::create();
    group->setPosition(48, 48);
    // The pivot is the middle of the 16 x 16 child, so that point lands on (48, 48) and the skew
    // works around it.
    group->setPivot(8, 8);
    group->setSkew(0.3f, 0);
    group->setAlpha(0.75f);
    group->addChild(spriteAt(tex, 0, 0));
    root->addChild(group);

    EXPECT_TRUE(test::matchesGolden(draw(), "sample_scene"));
}

TEST_F(RendererTest, FrameShowsOnlyItsSubRectangleAndTintMultiplies) {
    auto source = quadrants();
    source->linearFiltering = false;  // so that no neighbouring texel bleeds in at the edges
    auto framed = Sprite::create(Texture(source, {8, 0, 8, 8}));
    // The 8 x 8 frame becomes 32 x 32 and covers pixels 0 to 31, so (32, 32) below is the first
    // diagonal pixel outside it and must show background.
    framed->setScale(4, 4);
    root->addChild(framed);
    auto tinted = spriteAt(solid(0xC8C8C8FF), 40, 40);
    // Each channel is multiplied by tint / 255: 200 * 128 / 255 is 100, 200 * 255 / 255 stays 200
    // and 200 * 64 / 255 is 50, the values expected below.
    tinted->setTint(0x80FF40);
    root->addChild(tinted);

    const Image image = draw();
    for (int y = 0; y < 32; y += 3)
        for (int x = 0; x < 32; x += 3) EXPECT_EQ(rgbAt(image, x, y), 0x00FF00u) << x << "," << y;
    EXPECT_EQ(rgbAt(image, 32, 32), 0x202830u);
    const std::uint32_t t = rgbAt(image, 44, 44);
    EXPECT_NEAR(int(t >> 16), 100, 1);
    EXPECT_NEAR(int(t >> 8 & 0xFF), 200, 1);
    EXPECT_NEAR(int(t & 0xFF), 50, 1);
}

TEST_F(RendererTest, BlendModesCombineWithWhatIsBelow) {
    // Source (200, 100, 50) at alpha 128 over the background (32, 40, 48).
    const float a = 128 / 255.f;
    // The source is premultiplied before blending, which gives about (100.4, 50.2, 25.1); the
    // formulas below take s in that form. For red over 32, normal yields 100.4 + 32 * 0.498 =
    // 116.3, add 132.4, multiply 12.6 + 15.9 = 28.5 and screen 100.4 + 32 * 0.606 = 119.8.
    const float src[3] = {200 * a, 100 * a, 50 * a}, dst[3] = {32, 40, 48};
    struct Case {
        BlendMode mode;
        const char* name;
        float (*expected)(float s, float d, float a);
    };
    const Case cases[] = {
        {BlendMode::Normal, "normal", [](float s, float d, float a) { return s + d * (1 - a); }},
        {BlendMode::Add, "add", [](float s, float d, float) { return std::min(255.f, s + d); }},
        {BlendMode::Multiply, "multiply", [](float s, float d, float a) { return s * d / 255 + d * (1 - a); }},
        {BlendMode::Screen, "screen", [](float s, float d, float) { return s + d * (1 - s / 255); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the next mode would blend with the previous sprite instead of the plain
        // background that dst describes.
        root->removeChildren();
        auto s = Sprite::create(Texture(solid(0xC8643280, 64)));
        s->setBlendMode(c.mode);
        root->addChild(s);
        const std::uint32_t got = rgbAt(draw(), 32, 32);
        // k runs red, green, blue, at shifts 16, 8 and 0. The tolerance of 2 leaves room for
        // rounding to eight bits along the way.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(int(got >> (16 - 8 * k) & 0xFF), c.expected(src[k], dst[k], a), 2.0) << "channel " << k;
    }
}

TEST_F(RendererTest, ZIndexOrdersSortableChildrenAndTiesKeepTheirOrder) {
    // Ordering by z index is a setting of the parent, so it is turned on before the children's
    // values can matter.
    root->setSortableChildren(true);
    auto red = spriteAt(solid(0xFF0000FF), 20, 20);
    auto green = spriteAt(solid(0x00FF00FF), 20, 20);
    auto blue = spriteAt(solid(0x0000FFFF), 20, 20);
    for (auto& s : {red, green, blue}) root->addChild(s);
    EXPECT_EQ(rgbAt(draw(), 24, 24), 0x0000FFu);  // equal z: last added on top

    // The other two stay at z 0, so red moves from the bottom of the stack to the top.
    red->setZIndex(2);
    EXPECT_EQ(rgbAt(draw(), 24, 24), 0xFF0000u);
    // Blue gets its 3 before green does, which shows that a tie is settled by the order among the
    // children and not by which index was set last.
    blue->setZIndex(3);
    green->setZIndex(3);
    EXPECT_EQ(rgbAt(draw(), 24, 24), 0x0000FFu);  // tie at 3: blue came after green
    green->setZIndex(4);
    EXPECT_EQ(rgbAt(draw(), 24, 24), 0x00FF00u);
}

TEST_F(RendererTest, HiddenAlphaZeroAndNotRenderableSubtreesDrawNothing) {
    // The offset goes on the sprite and the flag on its group, so each case checks that the
    // group's state reaches its child. The groups start 16 pixels apart and the probes below sit 4
    // pixels into each 8-pixel sprite.
    auto makeGroup = [&](float x) {
        auto g = Container::create();
        g->addChild(spriteAt(solid(0xFFFFFFFF), x, 0));
        root->addChild(g);
        return g;
    };
    makeGroup(0)->setVisible(false);
    makeGroup(16)->setAlpha(0);
    makeGroup(32)->setRenderable(false);
    // The control: the same group with no flag changed must draw, or the three background probes
    // would prove nothing.
    makeGroup(48);
    const Image image = draw();
    EXPECT_EQ(rgbAt(image, 4, 4), 0x202830u);
    EXPECT_EQ(rgbAt(image, 20, 4), 0x202830u);
    EXPECT_EQ(rgbAt(image, 36, 4), 0x202830u);
    EXPECT_EQ(rgbAt(image, 52, 4), 0xFFFFFFu);
}

TEST_F(RendererTest, BatchesAcrossTexturesAndBreaksOnBlendOrUnitExhaustion) {
    struct Case {
        const char* name;
        int textures;
        bool alternateBlend;
        int expectedCalls;
    };
    root->addChild(spriteAt(solid(0xFFFFFFFF), 0, 0));
    draw();
    EXPECT_EQ(renderer->lastDrawCalls(), 1);

    const Case cases[] = {
        {"eight textures share one call", 8, false, 1},
        {"each blend change ends a batch", 4, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeChildren();
        for (int i = 0; i < c.textures; ++i) {
            // Each solid() call makes a separate source, so c.textures is also the number of
            // distinct textures in the frame. The colours run from 0x101010 for i = 0 to 0x808080
            // for i = 7.
            auto s = spriteAt(solid(0x10101000u * std::uint32_t(i + 1) | 0xFFu), float(i * 4), 0);
            // Odd sprites add and even ones blend normally, so with four sprites no two neighbours
            // share a mode: four runs, four calls.
            if (c.alternateBlend && i % 2) s->setBlendMode(BlendMode::Add);
            root->addChild(s);
        }
        // Added after the eight sprites, the rectangle must leave the count at 1. It stays out of
        // the alternating case, where it would follow an additive sprite and blur what is being
        // counted.
        auto shapes = Graphics::create();
        shapes->beginFill(0xFFFFFF).drawRect(0, 40, 10, 10);
        if (!c.alternateBlend) root->addChild(shapes);  // vector shapes join the same batch
        draw();
        EXPECT_EQ(renderer->lastDrawCalls(), c.expectedCalls);
    }
}

// 32 x 16, two frames: on the left a small dot in a transparent frame, on the
// right an opaque frame whose first column the left one's filtering reaches.
Image dotBesideOpaque() {
    return test::makeImage(32, 16, [](int x, int y) -> std::uint32_t {
        if (x >= 16) return 0x30C060FF;
        // The dot is 3 x 5 texels at alpha 0xC0, so both partial coverage and wide transparent
        // margins take part in the comparison.
        return x >= 9 && x <= 11 && y >= 5 && y <= 9 ? 0xF0A020C0 : 0;
    });
}

// The same premultiplied pixels in a source the renderer cannot trim.
std::shared_ptr<TextureSource> untrimmed(const Image& straight) {
    // Pixels written to pendingPixels() are taken as premultiplied, so the copy is converted
    // first; otherwise the reference would differ from the trimmed picture for a reason unrelated
    // to trimming.
    auto source = TextureSource::updatable(straight.width(), straight.height());
    Image premultiplied = straight;
    premultiplied.premultiply();
    source->pendingPixels() = premultiplied;
    return source;
}

TEST_F(RendererTest, TransparentMarginsAreLeftOutWithoutChangingAPixel) {
    for (const bool linear : {true, false}) {
        SCOPED_TRACE(linear ? "linear filtering" : "nearest filtering");
        // Builds the same two sprites over whichever source it is given, so the two images can
        // differ only through the source. The filter mode is set before the source is first drawn.
        const auto scene = [&](std::shared_ptr<TextureSource> source) {
            source->linearFiltering = linear;
            root->removeChildren();
            auto dot = Sprite::create(Texture(source, {0, 0, 16, 16}));
            // The fractional position and scale make sampling miss texel centres. The frame ends
            // at 3.3 + 16 * 2.6 = 44.9, and the centre of pixel 44 falls at (44.5 - 3.3) / 2.6 =
            // 15.85 in the texture, past the centre of column 15, so linear filtering blends in
            // the opaque column 16 while nearest filtering stays on the transparent column 15.
            dot->setPosition(3.3f, 5.7f);
            dot->setScale(2.6f, 1.9f);
            dot->setTint(0xC0FFE0);
            root->addChild(dot);
            // A frame that starts between texels yet still ends at x = 16, against the opaque
            // neighbour, now also rotated.
            auto turned = Sprite::create(Texture(source, {0.5f, 1.25f, 15.5f, 14}));
            turned->setPosition(40, 40);
            turned->setRotation(0.4f);
            turned->setScale(1.7f, 1.7f);
            root->addChild(turned);
            return draw();
        };
        const Image trimmed = scene(TextureSource::fromImage(dotBesideOpaque()));
        const Image reference = scene(untrimmed(dotBesideOpaque()));
        // Counts colour and alpha channels that are off by more than 1, since the two ways of
        // drawing may round a sample differently by one step.
        int differing = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x)
                for (int shift = 0; shift < 32; shift += 8)
                    differing += std::abs(int(trimmed.pixel(x, y) >> shift & 0xFF) -
                                          int(reference.pixel(x, y) >> shift & 0xFF)) > 1;
        EXPECT_EQ(differing, 0);
        // Linear filtering carries the neighbour frame's colour into the right edge.
        EXPECT_EQ(rgbAt(reference, 44, 10) != 0x202830u, linear);
    }
}

TEST_F(RendererTest, RunningOutOfTextureUnitsStartsANewBatch) {
    // Forty distinct textures. How many units one batch may use depends on the driver, so the test
    // sets bounds instead of a number: at least one break, and no more calls than sprites.
    for (int i = 0; i < 40; ++i) root->addChild(spriteAt(solid(0xFFFFFFFF, 2), float(i), 0));
    draw();
    EXPECT_GE(renderer->lastDrawCalls(), 2);
    EXPECT_LE(renderer->lastDrawCalls(), 40);
}

// Batches are drawn by programs sized to the units they use: every count must
// still reach each sprite's own texture, across the sizes and past the last unit.
TEST_F(RendererTest, EveryTextureOfABatchDrawsItsOwnPixels) {
    // The factor 53 is odd, so red alone differs for every index in use. For i = 1 the channels
    // are 53, 137 and 109, giving 0x35896DFF.
    const auto colourOf = [](int i) {
        return std::uint32_t(i * 53 % 256) << 24 | std::uint32_t((i * 97 + 40) % 256) << 16 |
               std::uint32_t((i * 29 + 80) % 256) << 8 | 0xFFu;
    };
    // Sprites of 2 x 2 lie on a grid with 16 to a row and 4 pixels between starts, so none
    // overlap; sprite 17 is at (4, 4). A sprite that sampled another one's unit would show that
    // one's colour at its own probe.
    for (int count : {1, 2, 3, 4, 5, 9, 17, 40}) {
        SCOPED_TRACE("textures: " + std::to_string(count));
        root->removeChildren();
        for (int i = 0; i < count; ++i)
            root->addChild(spriteAt(solid(colourOf(i), 2), float(i % 16 * 4), float(i / 16 * 4)));
        const Image image = draw();
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(rgbAt(image, i % 16 * 4, i / 16 * 4), colourOf(i) >> 8) << "sprite " << i;
    }
}

TEST_F(RendererTest, FailedTextureLeavesAnEmptySpriteAndDrawingContinues) {
    const std::uint8_t garbage[] = {1, 2, 3, 4, 5};
    auto broken = Sprite::create(Texture(TextureSource::fromEncoded(garbage, "garbage")));
    EXPECT_EQ(broken->texture().source()->state(), TextureSource::State::Failed);
    // At this scale even a single stray texel would cover the probe at (2, 2).
    broken->setScale(8, 8);
    root->addChild(broken);
    root->addChild(spriteAt(solid(0xFFFFFFFF), 32, 32));
    const Image image = draw();
    EXPECT_EQ(rgbAt(image, 2, 2), 0x202830u);
    EXPECT_EQ(rgbAt(image, 36, 36), 0xFFFFFFu);
}

TEST_F(RendererTest, RenderTextureHoldsASubtreeTheRightWayUp) {
    auto picture = Container::create();
    picture->addChild(spriteAt(solid(0xFF0000FF), 0, 0));    // top left
    picture->addChild(spriteAt(solid(0x0000FFFF), 16, 16));  // bottom right, the rest transparent
    auto target = RenderTexture::create(24, 24);
    // Rendering into the target does not touch the main frame; the sprite below then samples the
    // result like any other texture.
    renderer->render(*picture, *target);
    root->addChild(spriteAt(target->texture().source(), 20, 20));

    Image image = draw();
    // The sprite sits at (20, 20), so the probes read picture points (4, 4), (20, 20) and (20, 4).
    // Were the target upside down, blue would turn up at the third, which must be transparent and
    // show the background.
    EXPECT_EQ(rgbAt(image, 24, 24), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 40, 40), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 40, 24), 0x202830u);

    picture->children()[0]->setVisible(false);  // drawing again replaces the content
    // The sprite on root is left alone: it refers to the same source, so the new content appears
    // through it. Red must be gone, which requires the target to be cleared first.
    renderer->render(*picture, *target);
    image = draw();
    EXPECT_EQ(rgbAt(image, 24, 24), 0x202830u);
    EXPECT_EQ(rgbAt(image, 40, 40), 0x0000FFu);
}

TEST_F(RendererTest, ScreenshotWritesThePixelsAsPng) {
    root->addChild(spriteAt(quadrants(), 10, 10));
    // screenshot() and the later readPixels() both refer to this frame, so nothing may be drawn
    // between them.
    renderer->render(*root);
    const auto path = std::filesystem::temp_directory_path() / "brl-gfx-screenshot.png";
    ASSERT_TRUE(renderer->screenshot(path.string()));
    std::string error;
    auto saved = Image::readFile(path.string(), error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->rgba(), renderer->readPixels().rgba());
    std::filesystem::remove(path);
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/shot.png"));
}

// GPU names go back to the renderer that made them: deleted at its next frame
// while it lives, forgotten once it is gone. The test asks GL directly, the
// renderer having no other way to show it.
TEST_F(RendererTest, ReleasedGpuObjectsAreDeletedByTheirRendererOrForgottenAfterIt) {
    auto sprite = spriteAt(solid(0xFF0000FF), 0, 0);
    auto target = RenderTexture::create(8, 8);
    auto filter = ColorMatrixFilter::create();
    sprite->setFilters({filter});
    root->addChild(sprite);
    // After this frame the texture, framebuffer and program exist on the GPU, so their names can
    // be noted while the owners are still alive.
    renderer->render(*root, *target);
    const GLuint texture = sprite->texture().source()->gpuName(), framebuffer = target->framebuffer();
    const GLuint program = filter->gpu().program.get();
    ASSERT_TRUE(glIsTexture(texture) && glIsFramebuffer(framebuffer) && glIsProgram(program));

    // The tree and the local pointer both hold the sprite, and the sprite holds the filter, so
    // each of them has to let go before texture and program lose their last owner.
    root->removeChildren();
    sprite.reset();
    target.reset();
    filter.reset();
    // Something else drawn, so that no deleted program stays in use.
    auto kept = spriteAt(solid(0x00FF00FF), 0, 0);
    root->addChild(kept);
    draw();
    EXPECT_FALSE(glIsTexture(texture));
    EXPECT_FALSE(glIsFramebuffer(framebuffer));
    EXPECT_FALSE(glIsProgram(program));

    // Objects that outlive their renderer give nothing back, and a new renderer draws as before.
    renderer.reset();
    // These releases come after renderer.reset() on purpose: kept still owns a texture that the
    // old renderer made.
    root->removeChildren();
    kept.reset();
    renderer = OffscreenRenderer::renderer();
    ASSERT_TRUE(renderer);
    root->addChild(spriteAt(solid(0x0000FFFF), 0, 0));
    EXPECT_EQ(rgbAt(draw(), 4, 4), 0x0000FFu);
}

}  // namespace
}  // namespace platform::gfx
