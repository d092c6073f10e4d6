// The statistics panel's cost per displayed frame, offscreen: the frame step
// (count, frame-duration list, geometry of 25 bars, two curves and the frame
// line, the rate's digits) and the drawing of its 100 x 400 view, waited for.
// Also the heap allocations per frame once warm. Argument: the frame interval in
// ms; at 16 the rate's digits change every second (62, 63) and are laid out again,
// at 20 the rate holds at 50.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "corvelle/divers/Chips.h"
#include "corvelle/services/ServiceScope.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/ImageStore.h"

#include "../CompteurAllocations.h"

namespace {

constexpr int kWarmUp = 180, kFrames = 600;

void chipsFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::Window::Options o;
    o.width = o.height = 64;
    o.visible = false;
    o.vsync = false;
    auto window = platform::Window::open(o);
    if (!window) std::abort();
    auto renderer = platform::gfx::Renderer::create({64, 64, 0x000000});
    if (!renderer) std::abort();
    platform::ui::FixedTextMeasurer measurer;
    platform::ui::Document document(measurer, platform::ui::DocumentOptions{});
    platform::ui::ImageStore images;
    platform::FrameTicker ticker;
    ServiceScope services({.ticker = &ticker, .renderer = renderer.get(),
                           .overlay = {.document = &document, .controls = {.images = &images}}});

    Chips::afficher(true, false);
    std::int64_t now = 0;
    int frame = 0;
    auto step = [&] {
        // A server sample and two curve points every tenth frame, as a busy server sends them.
        if (frame % 10 == 0) {
            Chips::valeurServeur("boucle", "monde", 0x44AAFF, 20 + frame % 40, 5);
            Chips::valeurCourbe("joueurs", 0xFFFF00, 100 + frame % 50);
            Chips::valeurCourbe("reseau", 0xFF00FF, 200 + frame % 30);
        }
        ticker.tick(now += state.range(0));
        renderer->finish();
        ++frame;
    };
    for (int i = 0; i < kWarmUp; ++i) step();
    const long before = allocations.load();
    for (auto _ : state) step();
    state.counters["allocations_per_frame"] = double(allocations.load() - before) / double(state.iterations());

    Chips::instance = nullptr;
}

}  // namespace

BENCHMARK(chipsFrame)->Arg(16)->Arg(20)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->UseRealTime();

BENCHMARK_MAIN();
