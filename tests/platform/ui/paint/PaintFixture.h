/*
 * Sets up what painting tests share: a document, a picture store, a painter and a small offscreen
 * target whose pixels can be read back. Tests add styles and nodes, then call draw(), which runs
 * layout, painting, rendering and readback in that order. The colour helpers turn pixels into
 * 0xRRGGBB values to compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gfx/OffscreenRenderer.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/ui/Document.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ShapedTextMeasurer.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/paint/OverlayPainter.h"

namespace platform::ui::paint::test {

// The target and the document's viewport share this size, so one layout pixel is one image pixel.
inline constexpr int kWidth = 200, kHeight = 150;
inline constexpr std::uint32_t kBackdrop = 0x202830;

// A 200 x 150 document painted offscreen over a plain backdrop. Addresses
// starting with "fail:" fail to load; pictures are put into the store by tests.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = gfx::test::OffscreenRenderer::renderer();
        // A fatal failure in SetUp makes gtest skip the test body, so tests need not check the
        // renderer.
        ASSERT_TRUE(renderer);
        renderer->resize(kWidth, kHeight);
        target = gfx::RenderTexture::create(kWidth, kHeight);
        auto backdrop = gfx::Graphics::create();
        backdrop->beginFill(kBackdrop).drawRect(0, 0, kWidth, kHeight).endFill();
        // Added before the painter's root so that the document is drawn over it.
        stage->addChild(backdrop);
        stage->addChild(painter.root());
        document.setImageStore(&images);
    }
    void css(std::string_view text) { document.addStyleSheet(StyleSheet::parse(text, "test")); }
    std::shared_ptr<Node> add(Node& parent, std::string_view style, std::string tag = "div") {
        auto n = Node::create(std::move(tag));
        std::string_view rest = style;
        while (!rest.empty()) {
            // Splits "left:5px; top:2px" at semicolons. With none left, find gives npos and substr
            // takes all the rest.
            const auto semi = rest.find(';');
            const std::string_view decl = rest.substr(0, semi);
            const auto colon = decl.find(':');
            // Pieces without a colon, such as the blank after a final semicolon, are skipped. Only
            // the first colon splits, so a value like url(fail:a) stays whole.
            if (colon != std::string_view::npos) n->setStyle(trim(decl.substr(0, colon)), trim(decl.substr(colon + 1)));
            rest = semi == std::string_view::npos ? std::string_view{} : rest.substr(semi + 1);
        }
        parent.appendChild(n);
        return n;
    }
    gfx::Image draw() {
        document.update();
        painter.update();
        renderer->render(*stage, *target);
        return renderer->readPixels(*target);
    }
public:
    // Drops the lowest byte and keeps the three colour channels above it.
    static std::uint32_t rgbAt(const gfx::Image& image, int x, int y) { return image.pixel(x, y) >> 8; }
    // Channels of 0xRRGGBB each within tolerance.
    static ::testing::AssertionResult near(std::uint32_t got, std::uint32_t want, int tolerance = 4) {
        // Compares one byte per turn, at shifts 0, 8 and 16, so that a difference in one channel
        // cannot carry into another.
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance)
                return ::testing::AssertionFailure() << std::hex << got << " is not " << want;
        return ::testing::AssertionSuccess();
    }

protected:

    std::unique_ptr<gfx::Renderer> renderer;
    std::shared_ptr<gfx::RenderTexture> target;
    std::shared_ptr<gfx::Container> stage = gfx::Container::create();
    // The measurer, document and store are declared before the painter, which is built from the
    // last two; members are built in this order and destroyed in reverse.
    ShapedTextMeasurer measurer;
    Document document{measurer, DocumentOptions{float(kWidth), float(kHeight), 16.f, 8.f}};
    ImageStore images;
    // Fails every address it is given, before the texture is returned, so no test waits for a
    // load.
    OverlayPainter painter{document, images, [](const std::string& address) {
        auto source = gfx::TextureSource::loading();
        source->fail(address, "not served in tests");
        return gfx::Texture(source);
    }};

private:
    static std::string_view trim(std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        // The result points into the caller's text; nothing is copied.
        return s;
    }
};

}  // namespace platform::ui::paint::test
