#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/Window.h"
#include "platform/gfx/image/Image.h"
#include "platform/gfx/gl/Renderer.h"

namespace platform::gfx::test {

// One hidden window on SDL's offscreen driver, shared by a test program (a
// process has one window), and a renderer of the given logical size drawing into it.
class OffscreenRenderer {
public:
    static constexpr int kWidth = 64, kHeight = 64;

    static Window& window();
    // A fresh renderer per test, so that no state leaks between them.
    static std::unique_ptr<Renderer> renderer(std::uint32_t background = 0x202830);
};

// Compares with <folder>/<name>.png: every channel of every pixel within tolerance.
// Missing golden files are written instead when BRL_UPDATE_GOLDEN is set, and fail otherwise.
::testing::AssertionResult matchesGoldenIn(const std::string& folder, const Image& image, const std::string& name,
                                           int tolerance = 3);

// The golden folder is the caller's: tests of several folders link into one
// program, each group compiled with its own BRL_GOLDEN_DIR (hence a copy per
// translation unit, not one inline definition).
#ifdef BRL_GOLDEN_DIR
static inline ::testing::AssertionResult matchesGolden(const Image& image, const std::string& name, int tolerance = 3) {
    return matchesGoldenIn(BRL_GOLDEN_DIR, image, name, tolerance);
}
#endif

// A picture of w x h whose pixel (x, y) is colour(x, y) as 0xRRGGBBAA.
Image makeImage(int w, int h, std::uint32_t (*colour)(int x, int y));
Image solidImage(int w, int h, std::uint32_t rgba);

}  // namespace platform::gfx::test
