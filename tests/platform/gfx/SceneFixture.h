/*
 * Gives scene tests an offscreen renderer with an empty root, along with helpers that make
 * single-colour sprites and check pixels. A test adds nodes to root and calls draw(), which
 * renders before it reads back. Probes that hit nothing see kBackground, which SetUp passes to the
 * renderer.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "OffscreenRenderer.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Sprite.h"

namespace platform::gfx::test {

inline constexpr std::uint32_t kBackground = 0x202830;

inline std::shared_ptr<TextureSource> solidSource(std::uint32_t rgba, int size = 8) {
    auto s = TextureSource::fromImage(solidImage(size, size, rgba));
    // Nearest filtering keeps a scaled sprite's edges free of blended texels.
    s->linearFiltering = false;
    return s;
}

inline std::shared_ptr<Sprite> solidSprite(std::uint32_t rgba, float x, float y, int size = 8) {
    auto s = Sprite::create(Texture(solidSource(rgba, size)));
    s->setPosition(x, y);
    return s;
}

inline std::uint32_t rgbAt(const Image& image, int x, int y) { return image.pixel(x, y) >> 8; }

// Channels of 0xRRGGBB each within tolerance.
inline ::testing::AssertionResult nearRgb(std::uint32_t got, std::uint32_t want, int tolerance = 2) {
    // Stops at the first channel out of range; bits above the low 24 are ignored.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
    return ::testing::AssertionSuccess();
}

// A fresh 64 x 64 offscreen renderer and an empty root per test.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::renderer(kBackground);
        ASSERT_TRUE(renderer);
    }
    Image draw() {
        renderer->render(*root);
        return renderer->readPixels();
    }
    // Destroyed after root, being declared first.
    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Container> root = Container::create();
};

}  // namespace platform::gfx::test
