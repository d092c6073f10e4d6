// Painting an overlay window of about 2,000 elements offscreen at 1280 x 720:
// the first frame (display list built, shadows and glyphs made), a frame after
// one cell's colour changed, and a frame with nothing changed. Each frame is
// styled and laid out, painted, drawn and waited for on the GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/Window.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/gfx/gl/Renderer.h"
#include "BenchWindow.h"
#include "platform/ui/Document.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ShapedTextMeasurer.h"
#include "platform/ui/paint/OverlayPainter.h"

namespace {

using platform::ui::Document;
using platform::ui::DocumentOptions;
using platform::ui::ImageStore;
using platform::ui::Node;
using platform::ui::StyleSheet;
using platform::ui::paint::OverlayPainter;

// Window, renderer, backdrop and document all take this one size, so the sheet's vw and vh units
// resolve against the area that is drawn.
constexpr int kWidth = 1280, kHeight = 720;

// The window's content box is 80vw x 85vh, 1024 x 612 at this size. With content-box sizing, 12px
// of padding and 2px of border on each side make it 1052 x 640, and the -50% translate centres it
// with its corner at (114, 40).
constexpr const char* kSheet = R"(
* { margin: 0; padding: 0; border: 0 solid; box-sizing: content-box; }
div { display: flex; flex-direction: column; }
.window { position: absolute; left: 50%; top: 50%; transform: translate(-50%, -50%); width: 80vw; height: 85vh;
          padding: 12px; overflow-y: auto; background-color: #281B12; border-radius: 6px;
          box-shadow: 0 0 12px 2px #000000AA; border: 2px solid #44662c; }
.row { flex-direction: row; align-items: center; padding: 0.2em; margin: 0.2em; flex-shrink: 0;
       background-color: #ffffff10; border-radius: 4px; }
.cell { flex: 1 1 0; min-width: 2em; padding: 0.1em 0.3em; border: 1px solid #44662c; flex-direction: row; }
.label { color: #EBDDC3; white-space: normal; font-family: DejaVu Sans; font-size: 14px; }
.icon { width: 1.5em; height: 1.5em; flex-shrink: 0; border-radius: 0.2em; background-color: #7a5a3a;
        box-shadow: inset 1px 1px 1px #000000CC; }
)";

// The pointer written to changed belongs to the returned tree, so it is valid only while that tree
// keeps the cell.
std::shared_ptr<Node> buildWindow(Node*& changed) { return buildBenchWindow(5, &changed); }

// The window is opened on the first call and shared by later scenes. release() gives up ownership,
// so it is not destroyed at exit.
platform::Window& window() {
    static platform::Window* w = [] {
        // The last argument 0 keeps a driver already set in the environment. This must run before
        // the window opens, as SDL picks its video driver when it initialises.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window::Options options;
        options.width = kWidth;
        options.height = kHeight;
        options.visible = false;
        // With vsync on, a frame could wait for the display's refresh and the timings would
        // measure that wait.
        options.vsync = false;
        return platform::Window::open(options).release();
    }();
    return *w;
}

// The document, its painter and a stage with a backdrop standing for the scene.
struct Scene {
    // Declaration order matters here: doc is built from measurer, and painter from doc and images.
    // Destruction runs in reverse, so the painter goes before what it refers to.
    platform::ui::ShapedTextMeasurer measurer;
    Document doc{measurer, DocumentOptions{float(kWidth), float(kHeight), 20.f, 8.f}};
    ImageStore images;
    OverlayPainter painter{doc, images, {}};
    std::shared_ptr<platform::gfx::Container> stage = platform::gfx::Container::create();
    std::unique_ptr<platform::gfx::Renderer> renderer;
    Node* changed = nullptr;

    Scene() {
        platform::Window& w = window();
        platform::gfx::Renderer::Options options;
        options.width = kWidth;
        options.height = kHeight;
        renderer = platform::gfx::Renderer::create(options);
        renderer->setViewport(w.drawableWidth(), w.drawableHeight());
        auto backdrop = platform::gfx::Graphics::create();
        backdrop->beginFill(0x304050).drawRect(0, 0, kWidth, kHeight).endFill();
        stage->addChild(backdrop);
        // Added after the backdrop, so the overlay is drawn over it.
        stage->addChild(painter.root());
        doc.setImageStore(&images);
        doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
        doc.root().appendChild(buildWindow(changed));
    }
    // The order is fixed: the painter reads the styles and layout that doc.update() settles, and
    // the renderer draws what the painter left under its root. finish() brings the GPU's work into
    // the measured time.
    void frame() {
        doc.update();
        painter.update();
        renderer->render(*stage);
        renderer->finish();
    }
};

void BM_PaintFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a new scene, since a second frame would find the display list
        // already built. Building and destroying it happen with the timer paused.
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        scene->frame();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because paused time is not measured: left to choose, the library could repeat
// the costly set-up many times to reach its minimum time.
BENCHMARK(BM_PaintFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PaintAfterOneChange(benchmark::State& state) {
    Scene scene;
    scene.frame();
    bool on = false;
    for (auto _ : state) {
        // Flipping the flag gives each iteration a colour unlike the one before: #aa3333 first,
        // then #3333aa, and so on. The frame before the loop keeps first-time work out of the
        // measurement.
        on = !on;
        scene.changed->setStyle("background-color", on ? "#aa3333" : "#3333aa");
        scene.frame();
    }
    // Read once after the loop, so the counter describes the last frame and is not a sum.
    state.counters["repainted"] = scene.painter.lastStats().repainted;
}
BENCHMARK(BM_PaintAfterOneChange)->Unit(benchmark::kMillisecond);

void BM_PaintNoChange(benchmark::State& state) {
    Scene scene;
    scene.frame();
    for (auto _ : state) scene.frame();
    state.counters["repainted"] = scene.painter.lastStats().repainted;
}
BENCHMARK(BM_PaintNoChange)->Unit(benchmark::kMillisecond);

// The painter's own share of a frame with nothing changed: comparing every node.
void BM_PainterUpdateNoChange(benchmark::State& state) {
    Scene scene;
    scene.frame();
    for (auto _ : state) scene.painter.update();
}
BENCHMARK(BM_PainterUpdateNoChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
