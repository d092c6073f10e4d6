// Frames of the renderer's effects at 1280 x 720, offscreen: a tilted ground of
// tiles through the 3D camera, a layer through two filter passes, a particle
// emitter, and pointer hit testing (no drawing) over a large scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/app/Window.h"
#include "platform/gfx/scene/Camera3d.h"
#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/Interaction.h"
#include "platform/gfx/scene/ParticleEmitter.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/ShaderFilter.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Sprite3d.h"

namespace {

using namespace platform::gfx;

constexpr int kWidth = 1280, kHeight = 720;

// The colour is packed as 0xRRGGBBAA and unpacked from the high byte down: 0x8FC06AFF gives the
// bytes 8F, C0, 6A, FF, the last being an opaque alpha.
std::shared_ptr<TextureSource> solid(std::uint32_t rgba, int size) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                                     std::uint8_t(rgba)});
    return TextureSource::fromImage(Image(size, size, std::move(pixels)));
}

Renderer& renderer() {
    // The window has to be initialised before the renderer, whose setup reads its drawable size.
    // It is released from its owner and never deleted, so it still exists when the static renderer
    // is destroyed at exit.
    static platform::Window* window = [] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.visible = false;
        o.vsync = false;
        return platform::Window::open(o).release();
    }();
    static std::unique_ptr<Renderer> r = [] {
        Renderer::Options o;
        o.width = kWidth;
        o.height = kHeight;
        auto created = Renderer::create(o);
        created->setViewport(window->drawableWidth(), window->drawableHeight());
        return created;
    }();
    return *r;
}

void tiltedGround(benchmark::State& state) {
    // The argument is the number of tiles along one side, so 40 and 80 mean 1,600 and 6,400 tiles:
    // four times the work, not twice.
    const int side = int(state.range(0));
    auto root = Container::create();
    auto camera = Camera3d::create();
    camera->setPlanes(1600, 10, 10000);
    camera->setEuler(std::numbers::pi_v<float> * 0.75f, 0, 0);
    camera->setPosition(kWidth / 2.f, kHeight / 2.f);
    root->addChild(camera);
    const auto light = solid(0x8FC06AFF, 64), dark = solid(0x4E7F3CFF, 64);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            auto tile = Sprite3d::create(Texture((x + y) % 2 ? dark : light));
            // Subtracting half the side centres the ground on the origin: with 40 tiles, positions
            // run from -1280 to 1216. The parity test above gives neighbours in a row or a column
            // different textures.
            tile->setPosition3d(float(x - side / 2) * 64, float(y - side / 2) * 64, 0);
            camera->addChild(tile);
        }
    renderer().render(*root);  // uploads and program builds stay out of the timing
    float t = 0;
    for (auto _ : state) {
        // The camera swings between -200 and 200, one full swing in about 126 frames, so the view
        // changes from frame to frame.
        camera->setPosition3d(0, std::sin(t += 0.05f) * 200, 0);
        renderer().render(*root);
        renderer().finish();
    }
    state.counters["tiles"] = double(side * side);
}

// Shifts each row sideways by at most 0.003 of the texture's width. The sine runs through nearly
// five periods over the height, and uTime moves its phase.
const char* kWave = R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform float uTime;
out vec4 fragColor;
void main() {
    fragColor = texture(uSampler, vTextureCoord + vec2(sin(vTextureCoord.y * 30.0 + uTime) * 0.003, 0.0));
}
)";

void filteredLayer(benchmark::State& state) {
    auto root = Container::create();
    auto layer = Container::create();
    root->addChild(layer);
    const auto texture = solid(0xE05040FF, 64);
    for (int i = 0; i < 500; ++i) {
        auto s = Sprite::create(Texture(texture));
        // A repeatable scatter without a random generator. The remainders keep each 64 px sprite
        // wholly on screen: sprite 40 lands at (264, 152), and x never exceeds 1215.
        s->setPosition(float(i * 37 % (kWidth - 64)), float(i * 53 % (kHeight - 64)));
        layer->addChild(s);
    }
    auto grey = ColorMatrixFilter::create();
    grey->greyscale(0.5f);
    auto wave = ShaderFilter::create(kWave, "wave");
    // The filters are set on the layer, so the two passes treat the 500 sprites as one picture and
    // are not repeated for each sprite.
    layer->setFilters({grey, wave});
    renderer().render(*root);
    float t = 0;
    for (auto _ : state) {
        wave->setUniform("uTime", t += 0.1f);
        renderer().render(*root);
        renderer().finish();
    }
}

void particles(benchmark::State& state) {
    auto root = Container::create();
    EmitterConfig c;
    // A wave of two particles every 0.001 s makes 2,000 a second, and each lives 2 s, so about
    // 4,000 can be alive at once. The cap of 1,000 therefore limits the count, while that of 5,000
    // leaves it to the lifetime.
    c.frequency = 0.001f;
    c.particlesPerWave = 2;
    c.maxParticles = int(state.range(0));
    c.lifetimeMin = c.lifetimeMax = 2;
    c.speedStart = 200, c.speedEnd = 20;
    c.startRotationMin = 0, c.startRotationMax = 6.28f;
    c.scaleStart = 1, c.scaleEnd = 0.2f;
    c.alphaStart = 1, c.alphaEnd = 0;
    c.blendMode = BlendMode::Add;
    auto emitter = ParticleEmitter::create({Texture(solid(0xFFFFFFFF, 8))}, c);
    // A fixed seed gives the same particles on every run, so results can be compared.
    emitter->seed(1);
    emitter->setPosition(kWidth / 2.f, kHeight / 2.f);
    root->addChild(emitter);
    // 240 steps of 1/60 s are 4 s, twice a particle's life, so births and deaths are in balance
    // before the timing starts.
    for (int i = 0; i < 240; ++i) emitter->update(1 / 60.f);
    renderer().render(*root);
    for (auto _ : state) {
        emitter->update(1 / 60.f);
        renderer().render(*root);
        renderer().finish();
    }
    // The live count after the last frame, which can be lower than the argument.
    state.counters["particles"] = double(emitter->particleCount());
}

void hitTesting(benchmark::State& state) {
    auto root = Container::create();
    const auto texture = TextureSource::blank(32, 32);
    for (int g = 0; g < 100; ++g) {
        auto group = Container::create();
        group->setPosition(float(g % 10) * 120, float(g / 10) * 70);
        for (int i = 0; i < 20; ++i) {
            auto s = Sprite::create(Texture(texture));
            s->setPosition(float(i % 5) * 20, float(i / 5) * 15);
            // Seven of each group's 20 sprites are interactive, 700 of 2,000 in all. The 32 px
            // sprites are placed 20 and 15 px apart, so they overlap and a point often lies on
            // several of them.
            s->setInteractive(i % 3 == 0);
            group->addChild(s);
        }
        root->addChild(group);
    }
    Interaction interaction(*root);
    float x = 0;
    for (auto _ : state) {
        // The point runs down the line y = x / 2 and starts again once x has passed the right
        // edge. The groups end at x = 1192, so the sweep includes misses as well as hits.
        x = x > kWidth ? 0 : x + 7.3f;
        benchmark::DoNotOptimize(interaction.hitTest({x, x * 0.5f}));
    }
}

}  // namespace

BENCHMARK(tiltedGround)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(filteredLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(particles)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Timed by CPU time, unlike the others, as nothing here waits for drawing.
BENCHMARK(hitTesting)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
