// Draws a sample scene with the renderer: in a window, or offscreen into a PNG.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/gfx/scene/Camera3d.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/scene/Interaction.h"
#include "platform/gfx/scene/ParticleEmitter.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/ShaderFilter.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Sprite3d.h"

namespace {

using namespace platform::gfx;

// Size of the window, the renderer and the thumbnail's texture alike.
constexpr int kWidth = 640, kHeight = 480;

// A 32 x 32 ring with a soft edge, in straight alpha.
std::shared_ptr<TextureSource> ringTexture(std::uint32_t rgb) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The distance is taken from the pixel's middle to the centre at (16, 16), which keeps
            // the ring symmetric.
            const float r = std::hypot(x + 0.5f - 16, y + 0.5f - 16);
            // The clamp fades the rim over one pixel, and the inside up to radius 6 gets 0.35.
            // Pixel (30, 16) lies 14.51 from the centre and gets alpha 253; (31, 16) lies 15.51
            // away and gets 0.
            const float a = std::clamp(15.5f - r, 0.f, 1.f) * (r > 6 ? 1.f : 0.35f);
            rgba.insert(rgba.end(), {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb),
                                     std::uint8_t(std::lround(a * 255))});
        }
    return TextureSource::fromImage(Image(32, 32, std::move(rgba)));
}

// A 64 x 64 tile: a flat colour with a lighter rim.
std::shared_ptr<TextureSource> tileTexture(std::uint32_t rgb) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool rim = x < 2 || y < 2 || x > 61 || y > 61;
            // Adds 24 to each channel at once, so 0x466E42 becomes 0x5E865A. No channel of the
            // base colour may exceed 0xE7, or the sum would carry into its neighbour.
            const std::uint32_t c = rim ? rgb + 0x181818 : rgb;
            rgba.insert(rgba.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255});
        }
    return TextureSource::fromImage(Image(64, 64, std::move(rgba)));
}

// The ground seen at an angle through a perspective camera, with a path laid on it.
std::shared_ptr<Camera3d> tiltedGround() {
    auto camera = Camera3d::create();
    camera->setPlanes(500, 10, 5000);
    // animate() sets this same tilt again on each frame, so change both together.
    camera->setEuler(std::numbers::pi_v<float> * 0.75f, 0, 0);
    camera->setPosition(kWidth / 2.f, 330);
    // Two textures serve all 120 tiles.
    const auto light = tileTexture(0x466E42), dark = tileTexture(0x3A5F3A);
    for (int y = -6; y < 4; ++y)
        for (int x = -6; x < 6; ++x) {
            // For negative odd sums the remainder is -1, which still counts as true, so the
            // chequered pattern runs on across zero.
            auto tile = Sprite3d::create(Texture((x + y) % 2 ? dark : light));
            tile->setPosition3d(x * 64.f, y * 64.f, 0);
            camera->addChild(tile);
        }
    auto path = Graphics::create();
    // Covers y from -384 to 256, the same stretch as the ten rows of tiles from -6 * 64 to 4 * 64,
    // and is centred on x = 0.
    path->beginFill(0xB89A68).drawRect(-24, -384, 48, 640);
    camera->addChild(path);
    return camera;
}

// Shifts each row sideways by up to 0.01 of the texture's width and swings the brightness between
// 0.75 and 1.25. The uniform name uTime must match the one animate() sets.
const char* kShimmer = R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec2 uv = vTextureCoord + vec2(sin(vTextureCoord.y * 40.0 + uTime * 3.0) * 0.01, 0.0);
    fragColor = texture(uSampler, uv) * (1.0 + 0.25 * sin(uTime * 2.0));
}
)";

// The root holds the whole tree; the other members are handles to the parts that animate() changes
// on each frame.
struct Scene {
    std::shared_ptr<Container> root = Container::create();
    std::vector<std::shared_ptr<Sprite>> spinners;
    std::shared_ptr<Camera3d> ground;
    std::shared_ptr<ShaderFilter> shimmer;
    std::shared_ptr<ParticleEmitter> sparks;
};

// Rings brighten under the pointer.
void makeHoverable(Sprite& ring, const std::shared_ptr<ColorMatrixFilter>& highlight) {
    ring.setInteractive(true);
    ring.setCursor("pointer");
    // In the ring's own units: half of the 32-pixel picture, around the origin because the anchor
    // is its centre. The scale of 1.5 makes it 24 pixels on screen.
    ring.setHitArea(Circle{0, 0, 16});
    // The handler belongs to the ring itself, so it captures a plain reference; a shared_ptr to
    // the ring would keep it alive through its own handler.
    ring.on(PointerEventType::Over, [&ring, highlight](PointerEvent&) { ring.setFilters({highlight}); });
    ring.on(PointerEventType::Out, [&ring](PointerEvent&) { ring.setFilters({}); });
}

std::shared_ptr<ParticleEmitter> sparks(std::shared_ptr<TextureSource> texture) {
    EmitterConfig c;
    c.frequency = 0.02f;
    c.particlesPerWave = 2;
    c.maxParticles = 200;
    c.lifetimeMin = 0.6f, c.lifetimeMax = 1.2f;
    c.speedStart = 120, c.speedEnd = 20;
    // With y pointing down, these angles of about -137 to -40 degrees send the sparks upwards, and
    // the downward acceleration pulls them back.
    c.startRotationMin = -2.4f, c.startRotationMax = -0.7f;
    c.acceleration = {0, 90};
    c.scaleStart = 0.5f, c.scaleEnd = 0.1f;
    c.alphaStart = 1, c.alphaEnd = 0;
    c.colorStart = 0xFFE080, c.colorEnd = 0xFF4020;
    c.shape = EmitterConfig::Shape::Circle;
    c.radius = 6;
    c.blendMode = BlendMode::Add;
    auto emitter = ParticleEmitter::create({Texture(std::move(texture))}, c);
    // A fixed seed makes the sparks the same on each run, so offscreen pictures can be compared.
    emitter->seed(7);
    emitter->setPosition(540, 200);
    return emitter;
}

// Children are drawn in the order they are added: ground, sun, rings, sparks and the thumbnail on
// top. The renderer is needed here already because the thumbnail is drawn while building.
Scene buildScene(Renderer& renderer) {
    Scene scene;
    scene.ground = tiltedGround();
    scene.root->addChild(scene.ground);
    auto sun = Graphics::create();
    sun->beginFill(0xFFD060).drawCircle(540, 90, 48);
    sun->beginFill(0xFFFFFF, 0.25f).drawEllipse(300, 120, 120, 30);
    scene.shimmer = ShaderFilter::create(kShimmer, "shimmer");
    // Gives the filter a margin around the shapes for the pixels it shifts sideways.
    scene.shimmer->padding = 8;
    sun->setFilters({scene.shimmer});
    scene.root->addChild(sun);
    auto highlight = ColorMatrixFilter::create();
    highlight->brightness(1.3f);

    const std::uint32_t colours[] = {0xE65040, 0x3CC85A, 0x4678F0, 0xF0C83C};
    auto layer = Container::create();
    // Lets the z-index decide the order within this layer instead of the order of adding.
    layer->setSortableChildren(true);
    for (int i = 0; i < 12; ++i) {
        auto s = Sprite::create(Texture(ringTexture(colours[i % 4])));
        s->setAnchor(0.5f, 0.5f);
        // Three staggered rows, the lower ones in front. Ring 5 stands at x = 300, y = 380 with
        // z-index 2.
        s->setPosition(60 + i * 48.f, 300 + (i % 3) * 40.f);
        s->setScale(1.5f, 1.5f);
        s->setZIndex(i % 3);
        // Picks rings 3, 7 and 11, the ones with the fourth colour.
        if (i % 4 == 3) s->setBlendMode(BlendMode::Add);
        makeHoverable(*s, highlight);
        layer->addChild(s);
        scene.spinners.push_back(s);
    }
    scene.root->addChild(layer);
    scene.sparks = sparks(ringTexture(0xFFFFFF));
    scene.root->addChild(scene.sparks);

    // A greyed thumbnail of the ground, drawn once into a render texture.
    auto thumbnail = RenderTexture::create(kWidth, kHeight);
    // Uses a second ground of its own, since the first already hangs in the scene. It is not drawn
    // again, so the thumbnail stays still while the large ground sways.
    renderer.render(*tiltedGround(), *thumbnail);
    auto mini = Sprite::create(thumbnail->texture());
    mini->setScale(0.2f, 0.2f);
    mini->setPosition(16, 16);
    auto grey = ColorMatrixFilter::create();
    grey->greyscale(1);
    mini->setFilters({grey});
    scene.root->addChild(mini);
    return scene;
}

// Rotation, sway and shimmer are computed from the frame number alone, so any frame can be set
// directly. The sparks advance by the seconds given and depend on the calls before.
void animate(Scene& scene, double frame, float seconds) {
    // Neighbouring rings turn in opposite directions, 0.03 radians per frame.
    for (std::size_t i = 0; i < scene.spinners.size(); ++i)
        scene.spinners[i]->setRotation(float(frame * 0.03 * (i % 2 ? 1 : -1)));
    // Swings the ground by at most 0.3 radians to either side.
    scene.ground->setEuler(std::numbers::pi_v<float> * 0.75f, 0, float(std::sin(frame * 0.005) * 0.3));
    scene.shimmer->setUniform("uTime", float(frame / 60));
    scene.sparks->update(seconds);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws a sample scene with the renderer"};
    std::string png;
    int frames = 0;
    app.add_option("--png", png, "draw offscreen and write the picture to this PNG file, then exit");
    app.add_option("--frames", frames, "stop after this many frames (0: until the window closes)");
    CLI11_PARSE(app, argc, argv);

    // Has to happen before the window opens, as SDL picks its video driver then. A driver already
    // set in the environment is kept.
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
        // Forty fixed steps, about 0.67 seconds, let the sparks spread before the single picture
        // is drawn. Real time plays no part, so the rings are always at 1.2 radians one way or the
        // other.
        for (int f = 1; f <= 40; ++f) animate(scene, f, 1 / 60.f);
        renderer->render(*scene.root);
        // The exit code tells a calling script whether the picture was written.
        return renderer->screenshot(png) ? 0 : 1;
    }
    platform::EventLoop loop;
    platform::FrameTicker ticker;
    platform::FrameLoop frameLoop(loop, *window, ticker);
    double frame = 0;
    Interaction interaction(*scene.root);
    ticker.add([&](const platform::FrameTicker& t) {
        // The frame number grows by the time passed, counted in sixtieths of a second, so the
        // speed does not depend on the display's rate. Dividing by 60 gives the seconds for the
        // sparks.
        animate(scene, frame += t.deltaFrames(), float(t.deltaFrames() / 60));
        renderer->render(*scene.root);
        // Counts the ticks that really ran, unlike the frame variable above, which can grow by
        // fractions.
        if (frames > 0 && t.frameCount() >= std::uint64_t(frames)) frameLoop.stop();
    }, platform::TickerPriority::Low);
    frameLoop.setEventSink([&](const platform::InputEvent& e) {
        // Only the viewport follows the window; the scene keeps its 640 x 480 units. The event
        // still goes on to the interaction below.
        if (const auto* r = std::get_if<platform::ResizeEvent>(&e))
            renderer->setViewport(r->drawableWidth, r->drawableHeight);
        interaction.handle(e);
    });
    frameLoop.run();
    return 0;
}
