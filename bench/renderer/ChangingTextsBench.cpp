// The renderer workload "changing texts" at 1280 x 720, offscreen: 500 labels of
// DejaVu Sans 12 px whose strings all change every frame. Each iteration is one
// frame: the update (new strings, laid out again) and the drawing, waited for.
// Frame, update and drawing times are reported apart as median, mean and p95 (ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/Text.h"

namespace {

using namespace platform::gfx;
using Clock = std::chrono::steady_clock;

// The 60 warm-up frames are drawn but not recorded; the 300 others are the samples behind the
// statistics.
constexpr int kWidth = 1280, kHeight = 720, kLabels = 500, kWarmUp = 60, kFrames = 300;

struct Context {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<Renderer> renderer;
};

Context& context() {
    // Built on the first call and held by a pointer that is never deleted, so neither the window
    // nor the renderer is torn down at program exit.
    static Context* c = [] {
        // Must come before the window is opened, when SDL picks its video driver. The final 0
        // leaves a driver already chosen in the environment as it is.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* ctx = new Context;
        platform::Window::Options o;
        o.width = kWidth;
        o.height = kHeight;
        o.visible = false;
        // With vsync on, frame times would be rounded up to the display's refresh interval.
        o.vsync = false;
        ctx->window = platform::Window::open(o);
        if (!ctx->window) std::abort();
        Renderer::Options ro;
        ro.width = kWidth;
        ro.height = kHeight;
        ro.background = 0x202830;
        ctx->renderer = Renderer::create(ro);
        if (!ctx->renderer) std::abort();
        ctx->renderer->setViewport(ctx->window->drawableWidth(), ctx->window->drawableHeight());
        return ctx;
    }();
    return *c;
}

struct Stats {
    std::vector<double> ms;
    // Needs at least one sample, and sorts them in place, so their frame order is lost. With 300
    // samples the median is ms[150], the upper of the two middle values, and the p95 is ms[285].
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

void changingTexts(benchmark::State& state) {
    Context& ctx = context();
    auto root = Container::create();
    TextStyle style;
    style.fontFamily = {"DejaVu Sans"};
    style.fontSize = 12;
    style.fill = 0xFFFFFF;
    std::vector<std::shared_ptr<Text>> labels;
    for (int i = 0; i < kLabels; ++i) {
        auto t = Text::create({}, style);
        // Ten columns of 128 px and fifty rows of 14.4 px fill the 1280 x 720 picture exactly; the
        // last label sits at (1152, 705.6).
        t->setPosition(float(i % 10) * 128, float(i / 10) * 14.4f);
        root->addChild(t);
        labels.push_back(std::move(t));
    }
    std::string s;
    int frameNumber = 0;
    Stats frames, updates, draws;
    auto frame = [&](bool measured) {
        const auto start = Clock::now();
        for (int i = 0; i < kLabels; ++i) {
            // One string is refilled for all labels, so building the text seldom allocates and the
            // update time is mostly that of the labels themselves.
            s = "M";
            s += std::to_string(i);
            s += ' ';
            // The number moves by one each frame, so no label keeps its string: label 3 reads "M3
            // 21/1000" on frame 0 and "M3 22/1000" on frame 1.
            s += std::to_string((i * 7 + frameNumber) % 1000);
            s += "/1000";
            labels[std::size_t(i)]->setText(s);
            labels[std::size_t(i)]->layout();  // lay out now, so that the update is timed apart from the drawing
        }
        const double update = since(start);
        const auto drawStart = Clock::now();
        ctx.renderer->render(*root);
        // Without this wait the time would cover little more than handing the commands over, not
        // the drawing.
        ctx.renderer->finish();
        if (measured) {
            updates.ms.push_back(update);
            draws.ms.push_back(since(drawStart));
            frames.ms.push_back(since(start));
        }
        ++frameNumber;
    };
    for (int i = 0; i < kWarmUp; ++i) frame(false);
    for (auto _ : state) frame(true);
    frames.report(state, "frame");
    updates.report(state, "update");
    draws.report(state, "draw");
    state.counters["draw_calls"] = ctx.renderer->lastDrawCalls();
}

}  // namespace

// The iteration count is fixed so that each statistic rests on exactly kFrames samples. Real time
// is used because waiting for the drawing may take little CPU time.
BENCHMARK(changingTexts)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->UseRealTime();

BENCHMARK_MAIN();
