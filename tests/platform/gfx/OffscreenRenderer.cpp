/*
 * Gives drawing tests a hidden window, renderers to draw with, and pictures to compare or to use
 * as textures. The window is opened on first use and then shared, while each renderer is new and
 * belongs to the caller. A drawn image is compared with a stored PNG channel by channel, and on a
 * mismatch the image is saved next to the run for inspection. The two picture builders pack
 * colours in the same 0xRRGGBBAA order that the comparison reports.
 */
#include <gtest/gtest.h>

#include "OffscreenRenderer.h"

#include <cstdlib>
#include <filesystem>

namespace platform::gfx::test {

Window& OffscreenRenderer::window() {
    // Kept open until the process ends: closing it unloads the GL driver before the
    // leak checker runs, which then cannot name the driver's own allocations.
    static Window* window = [] {
        // This has to be set before the window is opened, because SDL picks its video driver when
        // video starts. The last argument overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        options.vsync = false;
        // Releasing the unique_ptr gives up ownership, so no destructor closes the window at exit.
        return Window::open(options).release();
    }();
    // A reference must be returned, so there is no way to go on without a window. The failure is
    // recorded first to leave a message before the process ends.
    if (!window) {
        ADD_FAILURE() << "no offscreen window";
        std::abort();
    }
    return *window;
}

std::unique_ptr<Renderer> OffscreenRenderer::renderer(std::uint32_t background) {
    // Asking for the window first makes sure it exists before the renderer is created.
    Window& w = window();
    Renderer::Options options;
    options.width = kWidth;
    options.height = kHeight;
    options.background = background;
    auto r = Renderer::create(options);
    // The viewport takes the window's drawable size in real pixels, while the options hold the
    // logical size. The result can be null, so callers must check it.
    if (r) r->setViewport(w.drawableWidth(), w.drawableHeight());
    return r;
}

::testing::AssertionResult matchesGoldenIn(const std::string& folder, const Image& image, const std::string& name,
                                           int tolerance) {
    const std::string path = folder + "/" + name + ".png";
    if (!std::filesystem::exists(path)) {
        // Any value of the variable counts, even an empty one. Writing still ends in a failure, so
        // a new golden cannot pass without having been looked at.
        if (std::getenv("BRL_UPDATE_GOLDEN") && image.writePng(path))
            return ::testing::AssertionFailure() << "wrote the missing golden " << path << "; check it by eye";
        return ::testing::AssertionFailure() << "no golden " << path << " (set BRL_UPDATE_GOLDEN=1 to write it)";
    }
    std::string error;
    auto golden = Image::readFile(path, error);
    if (!golden) return ::testing::AssertionFailure() << error;
    // Sizes are compared first because the loops below use one set of coordinates for both
    // pictures.
    if (golden->width() != image.width() || golden->height() != image.height())
        return ::testing::AssertionFailure() << "size " << image.width() << "x" << image.height() << ", golden "
                                             << golden->width() << "x" << golden->height();
    int bad = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = int(image.pixel(x, y) >> shift & 0xFF), b = int(golden->pixel(x, y) >> shift & 0xFF);
                // With a tolerance of 3, 0x20 against 0x23 passes and 0x20 against 0x24 does not.
                // The first channel out of range ends the pixel's loop, so a pixel counts once
                // however many channels differ.
                if (std::abs(a - b) <= tolerance) continue;
                if (bad++ == 0) firstX = x, firstY = y;
                break;
            }
    if (bad == 0) return ::testing::AssertionSuccess();
    image.writePng(std::string(name) + ".actual.png");
    return ::testing::AssertionFailure() << bad << " pixels differ from " << name << ", first at (" << firstX << ","
                                         << firstY << "): " << std::hex << image.pixel(firstX, firstY) << " vs "
                                         << golden->pixel(firstX, firstY) << "; wrote " << name << ".actual.png";
}

Image makeImage(int w, int h, std::uint32_t (*colour)(int x, int y)) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = colour(x, y);
            // The bytes go in from the top down: 0x11223344 becomes 11 22 33 44, that is red,
            // green, blue, alpha.
            rgba.insert(rgba.end(), {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    return Image(w, h, std::move(rgba));
}

Image solidImage(int w, int h, std::uint32_t rgba) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8), std::uint8_t(rgba)});
    return Image(w, h, std::move(pixels));
}

}  // namespace platform::gfx::test
