/*
 * Checks filters, masks, clip rectangles and render textures by the pixels they leave behind. Each
 * test builds a small tree under the fixture's root, draws it and probes points just inside and
 * outside the expected area, so an effect that spills over or lands in the wrong place shows up.
 * Sprites given a size are squares with their top left corner at the given point, which is where
 * the probe coordinates come from. A golden image at the end covers the effects side by side.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "SceneFixture.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/DrawSink.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/scene/ShaderFilter.h"
#include "support/LogCapture.h"

namespace platform::gfx {
namespace {

using namespace test;
using FilterTest = SceneTest;

std::uint32_t toRgb(const std::array<float, 4>& c) {
    // Rounds to the nearest step and drops alpha. Channels must lie within 0 to 1: a larger value
    // would run over into the bits of its neighbour.
    const auto ch = [](float v) { return std::uint32_t(std::lround(v * 255)); };
    return ch(c[0]) << 16 | ch(c[1]) << 8 | ch(c[2]);
}

TEST_F(FilterTest, ColorMatrixRecoloursOnlyTheFilteredSubtree) {
    struct Case {
        const char* name;
        void (*setUp)(ColorMatrixFilter&);
        std::uint32_t expected;
    };
    // The source colour is (200, 100, 50). Halving it gives (100, 50, 25), which is 0x643219; half
    // alpha over a black result gives the same. 0.5 times 1.6 is 0.8, so (160, 80, 40) or
    // 0xA05028.
    const Case cases[] = {
        {"brightness halves", [](ColorMatrixFilter& f) { f.brightness(0.5f); }, 0x643219},
        {"greyscale", [](ColorMatrixFilter& f) { f.greyscale(1); }, 0x767676},
        {"brightness multiplied onto brightness", [](ColorMatrixFilter& f) {
             f.brightness(0.5f);
             // With true the new matrix is multiplied onto the current one; without it the call
             // replaces what was there.
             f.brightness(1.6f, true);
         }, 0xA05028},
        {"brightness multiplied onto greyscale", [](ColorMatrixFilter& f) {
             f.greyscale(1);
             // 1.5 times the grey of about 118 is close to 176, 0xB0.
             f.brightness(1.5f, true);
         }, 0xB0B0B0},
        {"replacing forgets the earlier matrix", [](ColorMatrixFilter& f) {
             f.greyscale(1);
             // No second argument, so the greyscale is gone and the tint keeps just the green
             // channel, 100 or 0x64. Had the grey stayed, green would be about 0x76.
             f.tint(0x00FF00);
         }, 0x006400},
        {"half alpha mixes with the original", [](ColorMatrixFilter& f) {
             f.brightness(0);
             f.setAlpha(0.5f);
         }, 0x643219},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root->removeChildren();
        root->addChild(solidSprite(0xC86432FF, 40, 8, 16));  // unfiltered, drawn before
        auto group = Container::create();
        group->addChild(solidSprite(0xC86432FF, 8, 8, 16));
        auto filter = ColorMatrixFilter::create();
        c.setUp(*filter);
        group->setFilters({filter});
        root->addChild(group);
        const Image image = draw();
        EXPECT_TRUE(nearRgb(rgbAt(image, 16, 16), c.expected));
        // The filter's own arithmetic must agree with what was drawn, so the same colour goes
        // through apply.
        EXPECT_TRUE(nearRgb(toRgb(filter->apply({200 / 255.f, 100 / 255.f, 50 / 255.f, 1})), c.expected));
        EXPECT_EQ(rgbAt(image, 48, 16), 0xC86432u);
        EXPECT_EQ(rgbAt(image, 4, 4), kBackground);
        // This point lies between the two sprites, where a filter reaching past its subtree would
        // show.
        EXPECT_EQ(rgbAt(image, 30, 16), kBackground);
    }
}

TEST_F(FilterTest, FilteredSubtreeKeepsItsTranslucencyOverTheBackground) {
    auto group = Container::create();
    // An alpha of 0x80 lets about half the background through. If the filter pass lost the alpha,
    // the probe would be pure red.
    group->addChild(solidSprite(0xFFFFFF80, 8, 8, 16));
    auto filter = ColorMatrixFilter::create();
    filter->tint(0xFF0000);
    group->setFilters({filter});
    root->addChild(group);
    // Half red over the background.
    EXPECT_TRUE(nearRgb(rgbAt(draw(), 16, 16), 0x8F1418, 3));
}

// The colour is multiplied by the texture's alpha and so is the output alpha, which gives
// premultiplied output. The #version line has to come first in the source, so the raw string opens
// with it directly.
const char* kColourShader = R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform vec3 uColour;
out vec4 fragColor;
void main() { fragColor = vec4(uColour, 1.0) * texture(uSampler, vTextureCoord).a; }
)";

// The same shader in the older GLSL ES dialect, with varying, texture2D and gl_FragColor. It
// carries no #version line, and one of the cases below puts one in front.
const char* kWebColourShader = R"(precision mediump float;
varying vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform vec3 uColour;
void main() { gl_FragColor = vec4(uColour, 1.0) * texture2D(uSampler, vTextureCoord).a; }
)";

TEST_F(FilterTest, ShaderFilterUsesTheUniformValuesOfEachFrame) {
    const std::string versioned = std::string("#version 100\n") + kWebColourShader;
    // Three forms of one shader must behave alike: desktop GLSL, the web dialect without a version
    // and the web dialect with version 100. The pointer from c_str stays valid because the string
    // outlives the loop.
    for (const char* source : {kColourShader, kWebColourShader, versioned.c_str()}) {
        SCOPED_TRACE(source);
        root->removeChildren();
        auto sprite = solidSprite(0xFFFFFFFF, 16, 16, 16);
        auto filter = ShaderFilter::create(source, "colour");
        filter->setColor("uColour", 0xFF0000);
        sprite->setFilters({filter});
        root->addChild(sprite);
        EXPECT_EQ(rgbAt(draw(), 24, 24), 0xFF0000u);
        // Changes the uniform on a filter that has already drawn; the next frame must use the new
        // value without a new filter.
        filter->setColor("uColour", 0x00FF00);
        EXPECT_EQ(rgbAt(draw(), 24, 24), 0x00FF00u);
        EXPECT_EQ(filter->uniform("uColour"), (std::vector<float>{0, 1, 0}));
    }
}

TEST_F(FilterTest, OnApplySeesTheInputFrameAndFiltersChainInOrder) {
    auto sprite = solidSprite(0xFFFFFFFF, 10, 12, 16);
    auto colour = ShaderFilter::create(kColourShader);
    FilterInput seen;
    // The callback holds `seen` by reference, so drawing has to stay within this test. A uniform
    // set here must count for the pass about to run.
    colour->setOnApply([&](ShaderFilter& f, const FilterInput& input) {
        seen = input;
        f.setColor("uColour", 0x808080);
    });
    colour->padding = 2;
    auto brighter = ColorMatrixFilter::create();
    brighter->brightness(2);
    // The order shows in the result: grey 0x80 doubled reaches white, whereas brightening first
    // would leave the white sprite white and then end in grey.
    sprite->setFilters({colour, brighter});
    root->addChild(sprite);
    const Image image = draw();
    EXPECT_TRUE(nearRgb(rgbAt(image, 18, 20), 0xFFFFFF));
    // The sprite is 16 units wide at (10, 12). A padding of 2 on every side moves the frame's
    // corner to (8, 10) and makes it 16 + 4 = 20 pixels each way.
    EXPECT_FLOAT_EQ(seen.frame.x, 8);
    EXPECT_FLOAT_EQ(seen.frame.y, 10);
    EXPECT_EQ(seen.pixelWidth, 20);
    EXPECT_EQ(seen.pixelHeight, 20);
}

TEST_F(FilterTest, ShaderThatDoesNotBuildIsLoggedOnceAndTheSubtreeDrawsUnfiltered) {
    LogCapture log;
    auto sprite = solidSprite(0x3080FFFF, 16, 16, 16);
    auto broken = ShaderFilter::create("void main() { this is not glsl }", "broken");
    auto disabled = ColorMatrixFilter::create();
    // Brightness zero would turn the sprite black, so the unchanged colour also shows that a
    // disabled filter is skipped.
    disabled->brightness(0);
    disabled->enabled = false;
    sprite->setFilters({broken, disabled});
    root->addChild(sprite);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(rgbAt(draw(), 24, 24), 0x3080FFu);
    const std::string text = log.text();
    const auto first = text.find("broken");
    ASSERT_NE(first, std::string::npos);
    // The search starts just after the first mention, so a second report from any of the three
    // frames would be found.
    EXPECT_EQ(text.find("shader broken", first + 1), std::string::npos) << text;
}

// A node kind that draws but reports no bounds.
class Unmeasured : public Container {
public:
    void draw(DrawSink& sink) const override {
        static const Point points[] = {{16, 16}, {48, 16}, {48, 48}, {16, 48}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 make up the square from 16
        // to 48.
        static const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
        sink.drawTriangles(points, indices, worldTransform(), 0xFFFFFF, 1, BlendMode::Normal);
    }
};

TEST_F(FilterTest, NodesWithoutBoundsStillDrawUnderFiltersAndMasks) {
    auto plain = std::make_shared<Unmeasured>();
    auto filter = ColorMatrixFilter::create();
    filter->brightness(0.5f);
    plain->setFilters({filter});
    root->addChild(plain);
    // Without bounds there is no area to filter, so the node is drawn as it is. Were the filter
    // applied, white would come out at half brightness.
    EXPECT_EQ(rgbAt(draw(), 32, 32), 0xFFFFFFu);  // unfiltered, but there

    auto left = Graphics::create();
    left->beginFill(0xFFFFFF).drawRect(0, 0, 32, 64);
    plain->setFilters({});
    plain->setMask(left);
    // Both probes lie inside the square. The mask covers x from 0 to 32, so the one at 24 stays
    // and the one at 40 goes.
    const Image image = draw();
    EXPECT_EQ(rgbAt(image, 24, 32), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 40, 32), kBackground);
}

TEST_F(FilterTest, MaskShowsTheSubtreeOnlyWhereTheMaskDraws) {
    auto content = Container::create();
    content->addChild(solidSprite(0xFFFFFFFF, 0, 0, 64));
    auto circle = Graphics::create();
    circle->beginFill(0xFF0000).drawCircle(32, 32, 16);
    root->addChild(content);
    root->addChild(circle);  // in the tree, but a mask does not draw on its own
    content->setMask(circle);
    Image image = draw();
    // The mask is red but the content stays white: it decides where the content shows, not its
    // colour.
    EXPECT_EQ(rgbAt(image, 32, 32), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 32, 20), 0xFFFFFFu);
    EXPECT_EQ(rgbAt(image, 4, 4), kBackground);
    EXPECT_EQ(rgbAt(image, 32, 12), kBackground);
    // This lies inside the circle's bounding box, 16 to 48, yet about 19.8 from its centre. The
    // shape itself must mask, not its box.
    EXPECT_EQ(rgbAt(image, 46, 46), kBackground);

    circle->setPosition(-16, -16);  // the mask moves, the content stays
    image = draw();
    EXPECT_EQ(rgbAt(image, 16, 16), 0xFFFFFFu);
    // The centre is now (16, 16), so the old centre is about 22.6 away, beyond the radius of 16.
    EXPECT_EQ(rgbAt(image, 32, 32), kBackground);

    content->setMask(nullptr);
    image = draw();
    EXPECT_EQ(rgbAt(image, 60, 60), 0xFFFFFFu);
}

TEST_F(FilterTest, SpriteMaskWeighsByItsAlpha) {
    auto content = solidSprite(0xFFFFFFFF, 0, 0, 64);
    auto halfMask = solidSprite(0xFFFFFF80, 0, 0, 32);
    content->setMask(halfMask);  // a mask outside the tree
    root->addChild(content);
    const Image image = draw();
    // Half of white plus half of the background. Outside the mask's 32 units the weight is zero
    // and only the background is left.
    EXPECT_TRUE(nearRgb(rgbAt(image, 16, 16), 0x8F9397, 3));
    EXPECT_EQ(rgbAt(image, 48, 48), kBackground);
}

TEST_F(FilterTest, ClipRectanglesNestAndIntersect) {
    auto outer = Container::create();
    outer->setPosition(8, 8);
    outer->setClipRect(Rectangle{0, 0, 32, 32});  // scene 8..40
    auto inner = Container::create();
    inner->setClipRect(Rectangle{16, 16, 40, 40});  // scene 24..64, cut to 24..40
    // Both large sprites cover the whole scene, so the edges seen in the image come from the clip
    // rectangles alone. Those are in their node's own coordinates: 16 plus the parent's 8 gives
    // 24.
    inner->addChild(solidSprite(0x00FF00FF, -8, -8, 64));
    outer->addChild(solidSprite(0xFF0000FF, -8, -8, 64));
    outer->addChild(inner);
    root->addChild(outer);
    root->addChild(solidSprite(0x0000FFFF, 56, 56, 8));  // after the clipped part: drawn everywhere again
    const Image image = draw();
    EXPECT_EQ(rgbAt(image, 4, 4), kBackground);
    EXPECT_EQ(rgbAt(image, 12, 12), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 30, 30), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 39, 39), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 41, 41), kBackground);
    EXPECT_EQ(rgbAt(image, 60, 60), 0x0000FFu);
}

TEST_F(FilterTest, EffectsNestInsideARenderTexture) {
    auto picture = Container::create();
    auto filtered = Container::create();
    filtered->addChild(solidSprite(0xC86432FF, 4, 4, 8));
    auto darker = ColorMatrixFilter::create();
    darker->brightness(0.5f);
    filtered->setFilters({darker});
    auto clipped = Container::create();
    clipped->setClipRect(Rectangle{16, 0, 4, 24});
    clipped->addChild(solidSprite(0x00FF00FF, 12, 12, 12));
    picture->addChild(filtered);
    picture->addChild(clipped);
    auto target = RenderTexture::create(24, 24);
    // The target must be filled before the draw that shows it. Filters and clips in here have to
    // work in the target's 24 x 24 pixels, not in those of the screen.
    renderer->render(*picture, *target);
    auto shown = Sprite::create(target->texture());
    shown->setPosition(30, 30);
    root->addChild(shown);
    const Image image = draw();
    EXPECT_TRUE(nearRgb(rgbAt(image, 38, 38), 0x643219));
    EXPECT_EQ(rgbAt(image, 48, 48), 0x00FF00u);
    // This is (14, 18) in the texture: inside the green sprite, but left of the clip that starts
    // at 16.
    EXPECT_EQ(rgbAt(image, 44, 48), kBackground);
    // This is (1, 20) in the texture, where nothing was drawn. It must be transparent so that the
    // background shows through.
    EXPECT_EQ(rgbAt(image, 31, 50), kBackground);
}

TEST_F(FilterTest, EffectsLandOnTheSamePixelsWhenTheViewportIsDenser) {
    renderer->resize(32, 32);  // two pixels per scene unit, as on a high-density screen
    auto filtered = solidSprite(0xC86432FF, 8, 8, 8);
    auto darker = ColorMatrixFilter::create();
    darker->brightness(0.5f);
    filtered->setFilters({darker});
    auto clipped = Container::create();
    clipped->setClipRect(Rectangle{20, 20, 4, 4});
    clipped->addChild(solidSprite(0x00FF00FF, 16, 16, 16));
    root->addChild(filtered);
    root->addChild(clipped);
    const Image image = draw();
    // Scene units 8 to 16 become pixels 16 to 32, so 16 and 31 are the first and last filtered
    // pixels, with 15 and 32 just outside. The clip from 20 to 24 likewise becomes 40 to 48.
    EXPECT_TRUE(nearRgb(rgbAt(image, 16, 16), 0x643219));
    EXPECT_TRUE(nearRgb(rgbAt(image, 31, 31), 0x643219));
    EXPECT_EQ(rgbAt(image, 15, 15), kBackground);
    EXPECT_EQ(rgbAt(image, 32, 32), kBackground);
    EXPECT_EQ(rgbAt(image, 40, 40), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 47, 47), 0x00FF00u);
    EXPECT_EQ(rgbAt(image, 39, 44), kBackground);
    EXPECT_EQ(rgbAt(image, 48, 44), kBackground);
}

TEST_F(FilterTest, RenderTextureKeepsItsContentWhenNotCleared) {
    auto target = RenderTexture::create(16, 16);
    auto first = solidSprite(0xFF0000FF, 0, 0, 8);
    auto second = solidSprite(0x0000FFFF, 8, 8, 8);
    renderer->render(*first, *target, false);  // a new target starts transparent all the same
    // Adds to what the first render left. Shown at (8, 8), the two squares meet at the corner (16,
    // 16), and the probe at (20, 10) hits a part neither of them touched.
    renderer->render(*second, *target, false);
    auto shown = Sprite::create(target->texture());
    shown->setPosition(8, 8);
    root->addChild(shown);
    Image image = draw();
    EXPECT_EQ(rgbAt(image, 10, 10), 0xFF0000u);
    EXPECT_EQ(rgbAt(image, 20, 20), 0x0000FFu);
    EXPECT_EQ(rgbAt(image, 20, 10), kBackground);
    // Without the last argument the target is cleared first, so the red square has to vanish.
    renderer->render(*second, *target);
    image = draw();
    EXPECT_EQ(rgbAt(image, 10, 10), kBackground);
}

TEST_F(FilterTest, EffectsSceneMatchesGolden) {
    auto tiles = Graphics::create();
    // The opaque stripes fill the scene, so wrong blending at the edge of an effect shows against
    // two colours.
    for (int i = 0; i < 8; ++i) tiles->beginFill(i % 2 ? 0x4060A0 : 0xA06040).drawRect(float(i * 8), 0, 8, 64);
    root->addChild(tiles);
    auto glow = Container::create();
    glow->addChild(solidSprite(0xE0C040FF, 6, 6, 20));
    auto grey = ColorMatrixFilter::create();
    grey->greyscale(1);
    grey->brightness(1.2f, true);
    glow->setFilters({grey});
    root->addChild(glow);
    auto disc = Graphics::create();
    disc->beginFill(0xFFFFFF).drawCircle(46, 16, 12);
    auto masked = solidSprite(0x40E080FF, 30, 0, 32);
    masked->setMask(disc);
    root->addChild(masked);
    auto clip = Container::create();
    // The disc below reaches from row 28 to row 64; the clip cuts it to rows 36 to 56.
    clip->setClipRect(Rectangle{8, 36, 48, 20});
    auto ring = Graphics::create();
    ring->beginFill(0xFF4060, 0.8f).drawCircle(32, 46, 18);
    clip->addChild(ring);
    root->addChild(clip);
    EXPECT_TRUE(test::matchesGolden(draw(), "effects_scene"));
}

}  // namespace
}  // namespace platform::gfx
