// Pointer moves and wheel turns over an overlay window of about 2,000 elements
// (a scrolling list of rows of cells with :hover styles), as a list-heavy game
// window sees them: every move hit-tests, and crossing cells moves the hover.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWindow.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/events/EventDispatcher.h"

namespace {

using platform::ui::Document;
using platform::ui::DocumentOptions;
using platform::ui::Node;
using platform::ui::StyleSheet;

constexpr const char* kSheet = R"(
* { margin: 0; padding: 0; border: 0 solid; }
div { display: flex; flex-direction: column; }
.window { position: absolute; left: 100px; top: 50px; width: 1000px; height: 600px; overflow-y: auto; }
.row { flex-direction: row; flex-shrink: 0; height: 30px; }
.cell { flex: 1 1 0; cursor: pointer; }
.cell:hover { filter: brightness(120%); }
.icon { width: 20px; height: 20px; }
.label { pointer-events: none; }
)";

void fill(Document& doc) {
    auto window = buildBenchWindow();
    doc.root().appendChild(window);
    doc.update();
}

// Moves within one cell: hit testing and a mousemove, no hover change.
void BM_PointerMoveWithinACell(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
    fill(doc);
    platform::ui::EventDispatcher events(doc);
    float x = 150.f;
    for (auto _ : state) {
        x = x == 150.f ? 151.f : 150.f;
        benchmark::DoNotOptimize(events.pointerMove(x, 70.f));
    }
}
BENCHMARK(BM_PointerMoveWithinACell)->Unit(benchmark::kMicrosecond);

// Moves between two cells: out, leave, over, enter, the :hover restyle of both.
void BM_PointerMoveAcrossCells(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
    fill(doc);
    platform::ui::EventDispatcher events(doc);
    float y = 70.f;
    for (auto _ : state) {
        y = y == 70.f ? 100.f : 70.f;
        benchmark::DoNotOptimize(events.pointerMove(150.f, y));
    }
}
BENCHMARK(BM_PointerMoveAcrossCells)->Unit(benchmark::kMicrosecond);

// A wheel line down then up: the event, the scroll, the relayout it needs.
void BM_WheelScroll(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
    fill(doc);
    platform::ui::EventDispatcher events(doc);
    events.pointerMove(150.f, 300.f);
    float dy = 1.f;
    for (auto _ : state) {
        dy = -dy;
        benchmark::DoNotOptimize(events.wheel(0.f, dy));
        doc.update();
    }
}
BENCHMARK(BM_WheelScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
