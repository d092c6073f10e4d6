// The renderer workloads "world scene" and "fill limit" at 1280 x 720, offscreen.
// Each iteration is one frame: update, draw, and wait for the drawing to complete.
// Frame, update and drawing times are also reported apart as median, mean and p95 (ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/TilingSprite.h"

namespace {

using namespace platform::gfx;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;

struct Stats {
    std::vector<double> ms;
    // Sorts the samples in place and needs at least one. The 60 samples of the largest scenes give
    // ms[30] as the median and ms[57] as the p95, so there the p95 rests on very few frames.
    void report(benchmark::State& state, const std::string& name) {
        std::sort(ms.begin(), ms.end());
        double sum = 0;
        for (double v : ms) sum += v;
        state.counters[name + "_median_ms"] = ms[ms.size() / 2];
        state.counters[name + "_mean_ms"] = sum / double(ms.size());
        state.counters[name + "_p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
};

double since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A small seeded generator, kept here so that the scene is the same on every run and with every
// standard library. It relies on 32-bit unsigned arithmetic wrapping round, so a wider type would
// change the sequence. Results lie in [0, 1): the largest is (2^32 - 1) / 2^32.
struct Mulberry32 {
    std::uint32_t a;
    double next() {
        a += 0x6D2B79F5u;
        std::uint32_t t = (a ^ (a >> 15)) * (1u | a);
        t = (t + ((t ^ (t >> 7)) * (61u | t))) ^ t;
        return double(t ^ (t >> 14)) / 4294967296.0;
    }
};

// Workload texture k, 64 x 64, straight alpha (premultiplied by the texture source).
Image workloadImage(int k) {
    // Four base colours, so k must be 0 to 3.
    static const int base[4][3] = {{230, 80, 60}, {60, 200, 90}, {70, 120, 240}, {240, 200, 60}};
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double r = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            // Opaque up to 29.5 px from the centre and fully transparent from 30.5 px, which gives
            // the disc a one-pixel soft edge and leaves the corners empty.
            const double alpha = std::clamp(30.5 - r, 0.0, 1.0);
            // Brightness falls from about 1 at the centre to 0.6 at a radius of 32, and every
            // other 8 px square is darkened to 0.8 of that. Adding k swaps the light and dark
            // squares between one texture and the next.
            const double shade = (0.6 + 0.4 * (1 - r / 32)) * (((x >> 3) + (y >> 3) + k) % 2 ? 1 : 0.8);
            for (int c = 0; c < 3; ++c) rgba.push_back(std::uint8_t(std::clamp(std::lround(base[k][c] * shade), 0L, 255L)));
            rgba.push_back(std::uint8_t(std::lround(alpha * 255)));
        }
    return Image(64, 64, std::move(rgba));
}

// The four side by side in one 256 x 64 atlas, as the workload allows: every
// sprite then samples one texture, as with a game's sprite sheets.
std::shared_ptr<TextureSource> workloadAtlas() {
    std::vector<std::uint8_t> rgba(256 * 64 * 4);
    for (int k = 0; k < 4; ++k) {
        const Image one = workloadImage(k);
        // The atlas rows are 256 pixels long, so a picture cannot be copied in one block. Row y of
        // picture k starts at byte (y * 256 + k * 64) * 4: for k = 1 and y = 2 that is 2304.
        for (int y = 0; y < 64; ++y)
            std::copy_n(one.rgba().data() + y * 64 * 4, 64 * 4, rgba.data() + (y * 256 + k * 64) * 4);
    }
    return TextureSource::fromImage(Image(256, 64, std::move(rgba)));
}

struct Context {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Renderer> renderer;
    // The sprites take regions of the atlas; texture0 holds picture 0 alone, so that fillLimit can
    // repeat a whole texture without its neighbours in the atlas.
    std::shared_ptr<TextureSource> atlas, texture0;
    Texture texture(int k) const { return Texture(atlas, {float(k) * 64, 0, 64, 64}); }
};

Context& context() {
    static Context* c = [] {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* ctx = new Context;
        platform::Window::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.visible = false;
        o.vsync = false;
        ctx->window = platform::Window::open(o);
        if (!ctx->window) std::abort();
        Renderer::Options ro;
        ro.width = kWidth;
        ro.height = kHeight;
        ro.background = 0x202830;
        ctx->renderer = Renderer::create(ro);
        if (!ctx->renderer) std::abort();
        // Uses the drawable size, which may differ from the requested window size on a scaled
        // display.
        ctx->renderer->setViewport(ctx->window->drawableWidth(), ctx->window->drawableHeight());
        ctx->atlas = workloadAtlas();
        ctx->texture0 = TextureSource::fromImage(workloadImage(0));
        return ctx;
    }();
    return *c;
}

// The position is kept here and copied to the sprite by step(). Speeds are in pixels a frame, not
// a second, so the motion is the same however long a frame takes.
struct Mover {
    std::shared_ptr<Sprite> sprite;
    float x, y, vx, vy;
};

void step(Mover& m, float limitX, float limitY) {
    m.x += m.vx;
    m.y += m.vy;
    // An overshoot is mirrored back inside, not cut off: with a limit of 1216, a mover at 1215.5
    // going 1.5 reaches 1217 and is put at 1215 with its speed reversed. One reflection is enough
    // because speeds stay within 2 px a frame, far below the limits.
    if (m.x < 0) m.x = -m.x, m.vx = -m.vx;
    if (m.x > limitX) m.x = 2 * limitX - m.x, m.vx = -m.vx;
    if (m.y < 0) m.y = -m.y, m.vy = -m.vy;
    if (m.y > limitY) m.y = 2 * limitY - m.y, m.vy = -m.vy;
    m.sprite->setPosition(m.x, m.y);
}

void worldScene(benchmark::State& state) {
    const int n = int(state.range(0));
    const float size = float(state.range(1));
    Context& ctx = context();
    auto root = Container::create();
    std::vector<Mover> movers;
    // The fixed seed, and the fixed order of the draws (x, y, vx, vy for each sprite), make the
    // scene repeatable. The braces below matter: they guarantee that x is drawn before y, which
    // function arguments would not.
    Mulberry32 rnd{12345};
    for (int i = 0; i < n; ++i) {
        auto s = Sprite::create(ctx.texture(i % 4));
        s->setSize(size, size);
        s->setZIndex(i);  // the tie-breaker of the sort by y
        Mover m{s, float(rnd.next() * (kWidth - size)), float(rnd.next() * (kHeight - size)), 0, 0};
        m.vx = float((rnd.next() * 2 - 1) * 2);
        m.vy = float((rnd.next() * 2 - 1) * 2);
        root->addChild(s);
        movers.push_back(std::move(m));
    }
    // Sprites lower on the screen come later. The z-indices are all different, so no two sprites
    // compare equal and the result does not depend on whether the sort is stable.
    const auto byY = [](const Container& a, const Container& b) {
        return a.position().y < b.position().y || (a.position().y == b.position().y && a.zIndex() < b.zIndex());
    };
    const int warmUp = n >= 20000 ? 10 : 60;
    Stats frames, updates, draws;
    auto frame = [&](bool measured) {
        const auto start = Clock::now();
        // The limits are the screen less the sprite's size, because the position is its top left
        // corner; sprites thus stay wholly on screen.
        for (auto& m : movers) step(m, kWidth - size, kHeight - size);
        // Counted in the update time. Movers shift by at most 2 px a frame, so the children are
        // already nearly in order from the frame before.
        root->sortChildren(byY);
        const double update = since(start);
        const auto drawStart = Clock::now();
        ctx.renderer->render(*root);
        ctx.renderer->finish();
        if (measured) {
            updates.ms.push_back(update);
            draws.ms.push_back(since(drawStart));
            frames.ms.push_back(since(start));
        }
    };
    for (int i = 0; i < warmUp; ++i) frame(false);
    for (auto _ : state) frame(true);
    frames.report(state, "frame");
    updates.report(state, "update");
    draws.report(state, "draw");
    state.counters["draw_calls"] = ctx.renderer->lastDrawCalls();
}

// Twenty full-screen quads of texture 0 repeated over a clear: the rasteriser's
// blending rate. Repeated, so that every pixel of the screen is blended (the
// renderer leaves out a stretched texture's transparent margins).
void fillLimit(benchmark::State& state) {
    Context& ctx = context();
    auto root = Container::create();
    for (int i = 0; i < 20; ++i) root->addChild(TilingSprite::create(Texture(ctx.texture0), kWidth, kHeight));
    for (auto _ : state) {
        ctx.renderer->render(*root);
        ctx.renderer->finish();
    }
    // 21 layers are counted for each pixel: the twenty quads and the clear. That is 19,353,600
    // pixels an iteration, which the flag multiplies by the iterations and divides by the time.
    state.counters["pixels_per_second"] =
        benchmark::Counter(double(kWidth) * kHeight * 21, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// The product gives four runs: 1,000 and 5,000 sprites, each at 64 px and 4 px. The small ones
// cover 256 times fewer pixels, so comparing the two sizes separates the cost per sprite from the
// cost of filling.
BENCHMARK(worldScene)
    ->ArgsProduct({{1000, 5000}, {64, 4}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK(worldScene)->Args({20000, 64})->Args({20000, 4})->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();
BENCHMARK(fillLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

BENCHMARK_MAIN();
