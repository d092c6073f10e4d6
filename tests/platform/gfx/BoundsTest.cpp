/*
 * Checks the rectangles that scene nodes report for themselves, in scene coordinates with
 * getBounds and in their own with getLocalBounds. The scenes are made of blank sprites and simple
 * shapes of known size, so the expected boxes can be worked out by hand. For tilted ground sprites
 * the camera's own projection of the corners serves as the reference.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/gfx/scene/Camera3d.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Sprite3d.h"

namespace platform::gfx {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Sprite> blankSprite(int w, int h, float x, float y) {
    auto s = Sprite::create(Texture(TextureSource::blank(w, h)));
    s->setPosition(x, y);
    return s;
}

void expectRect(const Rectangle& got, Rectangle want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.width, want.width, tolerance);
    EXPECT_NEAR(got.height, want.height, tolerance);
}

TEST(Bounds, SceneBoundsCoverWhatTheSubtreeDraws) {
    auto root = Container::create();
    auto group = Container::create();
    group->setPosition(100, 50);
    root->addChild(group);
    auto centred = blankSprite(16, 8, 10, 20);
    centred->setAnchor(0.5f, 0.5f);
    centred->setScale(2, 2);
    group->addChild(centred);
    SCOPED_TRACE("anchored and scaled");
    // The anchor puts the centre at (110, 70), and the doubled size is 32 x 16, so the box runs
    // from (94, 62) to (126, 78).
    expectRect(centred->getBounds(), {100 + 10 - 16, 50 + 20 - 8, 32, 16});

    auto turned = blankSprite(10, 4, 0, 0);
    turned->setRotation(kPi / 2);
    group->addChild(turned);
    // A trace lasts until the end of its scope, so a later failure lists this one as well; the
    // last one added names the step.
    SCOPED_TRACE("a quarter turn swaps the sides");
    // The turn is about the sprite's origin at (100, 50): its 10 wide side now points down and its
    // 4 high side points left, to x = 96.
    expectRect(turned->getBounds(), {96, 50, 4, 10});
    expectRect(group->getBounds(), {94, 50, 32, 28});

    auto hidden = blankSprite(500, 500, 0, 0);
    hidden->setVisible(false);
    group->addChild(hidden);
    auto shape = Graphics::create();
    shape->beginFill(0xFFFFFF).drawCircle(0, -40, 5);
    group->addChild(shape);
    SCOPED_TRACE("hidden nodes do not count; shapes do");
    // The circle reaches up to 50 - 40 - 5 = 5 and the first sprite down to 78, hence the height
    // 73. The hidden sprite would have stretched the box to 600.
    expectRect(group->getBounds(), {94, 5, 32, 73}, 0.1f);

    SCOPED_TRACE("a mask and a clip cut the box");
    auto mask = Graphics::create();
    mask->beginFill(0xFFFFFF).drawRect(0, 0, 110, 60);
    group->setMask(mask);
    // The mask has no parent, so its rectangle counts in scene coordinates and cuts the box at x =
    // 110 and y = 60.
    expectRect(group->getBounds(), {94, 5, 16, 55}, 0.1f);
    // The mask must go first, or its edge at x = 110 would also cut the clipped box.
    group->setMask(nullptr);
    group->setClipRect(Rectangle{0, 0, 20, 100});
    // The clip is in the group's own coordinates, so it starts at (100, 50) in the scene.
    expectRect(group->getBounds(), {100, 50, 20, 28}, 0.01f);
    EXPECT_EQ(Container::create()->getBounds().width, 0);
}

TEST(Bounds, LocalBoundsIgnoreTheNodesOwnPlacement) {
    auto parent = Container::create();
    parent->setPosition(100, 100);
    parent->setRotation(kPi / 4);
    parent->setScale(3, 3);
    parent->addChild(blankSprite(10, 6, 5, 5));
    expectRect(parent->getLocalBounds(), {5, 5, 10, 6});
    const Rectangle scene = parent->getBounds();
    // Scaling alone gives a width of 30; turned by 45 degrees it is about 34.
    EXPECT_GT(scene.width, 30);  // turned and scaled in the scene

    auto camera = Camera3d::create();  // projected parts are measured from the scene back
    camera->setPlanes(100, 1, 1000);
    camera->setEuler(kPi / 2, 0, 0);
    auto flat = Sprite3d::create(Texture(TextureSource::blank(4, 4)));
    camera->addChild(flat);
    parent->addChild(camera);
    // The sprite ends at (15, 11) and the camera's part begins at the origin, so the union starts
    // at 0.
    expectRect(parent->getLocalBounds(), {0, 0, 15, 11});
}

TEST(Bounds, GroundSpritesMeasureWhereTheyProject) {
    auto camera = Camera3d::create();
    camera->setPlanes(100, 1, 1000);
    camera->setEuler(kPi * 0.75f, 0, 0);
    camera->setPosition(50, 50);
    auto tile = Sprite3d::create(Texture(TextureSource::blank(20, 20)));
    tile->setPosition3d(-10, -10, 0);
    camera->addChild(tile);
    const Rectangle b = tile->getBounds();
    // The tile spans -10 to 10 on both axes, so y = 10 is its near edge and y = -10 its far one.
    const Point nearLeft = *camera->project({-10, 10, 0}), farLeft = *camera->project({-10, -10, 0});
    EXPECT_NEAR(b.x, nearLeft.x, 1e-3f);  // the near edge is the widest
    EXPECT_NEAR(b.y, farLeft.y, 1e-3f);
    EXPECT_NEAR(b.y + b.height, nearLeft.y, 1e-3f);
}

}  // namespace
}  // namespace platform::gfx
