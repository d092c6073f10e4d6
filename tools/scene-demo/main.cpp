// Draws a sample scene with the renderer: in a window, or offscreen into a PNG.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>

#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Sprite.h"

namespace {

using namespace platform::gfx;

constexpr int kWidth = 640, kHeight = 480;

// A 32 x 32 ring with a soft edge, in straight alpha.
std::shared_ptr<TextureSource> ringTexture(std::uint32_t rgb) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float r = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
            const float a = std::clamp(15.5f - r, 0.f, 1.f) * (r > 6 ? 1.f : 0.35f);
            rgba.insert(rgba.end(), {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb),
                                     std::uint8_t(std::lround(a * 255))});
        }
    return TextureSource::fromImage(Image(32, 32, std::move(rgba)));
}

std::shared_ptr<Graphics> ground() {
    auto tiles = Graphics::create();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            tiles->beginFill((x + y) % 2 ? 0x3A5F3A : 0x466E42).drawRect(x * 64.f, 224 + y * 32.f, 64, 32);
    return tiles;
}

struct Scene {
    std::shared_ptr<Container> root = Container::create();
    std::vector<std::shared_ptr<Sprite>> spinners;
};

Scene buildScene(Renderer& renderer) {
    Scene scene;
    scene.root->addChild(ground());
    auto sun = Graphics::create();
    sun->beginFill(0xFFD060).drawCircle(540, 90, 48);
    sun->beginFill(0xFFFFFF, 0.25f).drawEllipse(300, 120, 120, 30);
    scene.root->addChild(sun);

    const std::uint32_t colours[] = {0xE65040, 0x3CC85A, 0x4678F0, 0xF0C83C};
    auto layer = Container::create();
    layer->setSortableChildren(true);
    for (int i = 0; i < 12; ++i) {
        auto s = Sprite::create(Texture(ringTexture(colours[i % 4])));
        s->setAnchor(0.5f, 0.5f);
        s->setPosition(60 + i * 48.f, 300 + (i % 3) * 40.f);
        s->setScale(1.5f, 1.5f);
        s->setZIndex(i % 3);
        if (i % 4 == 3) s->setBlendMode(BlendMode::Add);
        layer->addChild(s);
        scene.spinners.push_back(s);
    }
    scene.root->addChild(layer);

    // A thumbnail of the ground, drawn once into a render texture.
    auto thumbnail = RenderTexture::create(kWidth, kHeight);
    auto tiles = ground();
    renderer.render(*tiles, *thumbnail);
    auto mini = Sprite::create(thumbnail->texture());
    mini->setScale(0.2f, 0.2f);
    mini->setPosition(16, 16);
    mini->setTint(0xC0C0FF);
    scene.root->addChild(mini);
    return scene;
}

void animate(Scene& scene, double frame) {
    for (std::size_t i = 0; i < scene.spinners.size(); ++i)
        scene.spinners[i]->setRotation(float(frame * 0.03 * (i % 2 ? 1 : -1)));
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws a sample scene with the renderer"};
    std::string png;
    int frames = 0;
    app.add_option("--png", png, "draw offscreen and write the picture to this PNG file, then exit");
    app.add_option("--frames", frames, "stop after this many frames (0: until the window closes)");
    CLI11_PARSE(app, argc, argv);

    if (!png.empty() || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Options options;
    options.title = "Burrowlark Odyssey scene demo";
    options.width = kWidth;
    options.height = kHeight;
    options.visible = png.empty();
    auto window = platform::Window::open(options);
    if (!window) return 1;
    Renderer::Options ro;
    ro.width = kWidth;
    ro.height = kHeight;
    ro.background = 0x202830;
    auto renderer = Renderer::create(ro);
    if (!renderer) return 1;
    renderer->setViewport(window->drawableWidth(), window->drawableHeight());
    Scene scene = buildScene(*renderer);

    if (!png.empty()) {
        animate(scene, 10);
        renderer->render(*scene.root);
        return renderer->screenshot(png) ? 0 : 1;
    }
    platform::EventLoop loop;
    platform::FrameTicker ticker;
    platform::FrameLoop frameLoop(loop, *window, ticker);
    double frame = 0;
    ticker.add([&](const platform::FrameTicker& t) {
        animate(scene, frame += t.deltaFrames());
        renderer->render(*scene.root);
        if (frames > 0 && t.frameCount() >= std::uint64_t(frames)) frameLoop.stop();
    }, platform::TickerPriority::Low);
    frameLoop.setEventSink([&](const platform::InputEvent& e) {
        if (const auto* r = std::get_if<platform::ResizeEvent>(&e))
            renderer->setViewport(r->drawableWidth, r->drawableHeight);
    });
    frameLoop.run();
    return 0;
}
