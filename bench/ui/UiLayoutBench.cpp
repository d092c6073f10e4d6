// Styling and laying out an overlay window of about 2,000 elements: a column
// of rows, each row a few columns holding labels, as a list-heavy game window.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchWindow.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

namespace {

using platform::ui::Document;
using platform::ui::DocumentOptions;
using platform::ui::Node;
using platform::ui::StyleSheet;

// The sizes resolve against the 1280 x 720 document: 80vw is 1024px and 85vh is 612px. With
// content-box the 12px padding comes on top, so the window's padding box is 1048 x 636.
constexpr const char* kSheet = R"(
* { margin: 0; padding: 0; border: 0 solid; box-sizing: content-box; }
div { display: flex; flex-direction: column; }
.window { position: absolute; left: 50%; top: 50%; transform: translate(-50%, -50%); width: 80vw; height: 85vh;
          padding: 12px; overflow-y: auto; background-color: #281B12; }
.row { flex-direction: row; align-items: center; padding: 0.2em; margin: 0.2em; flex-shrink: 0; }
.cell { flex: 1 1 0; min-width: 2em; padding: 0.1em 0.3em; border: 1px solid #44662c; }
.cell:hover { filter: brightness(120%); }
.label { color: #EBDDC3; white-space: normal; }
.icon { width: 1.5em; height: 1.5em; flex-shrink: 0; border-radius: 0.2em; }
)";

// The returned tree owns the node that changed points to, so the pointer is good only while that
// tree stays in the document.
std::shared_ptr<Node> buildWindow(Node*& changed) { return buildBenchWindow(100, &changed); }

// The document is made anew in each iteration, so the time covers parsing the sheet, building the
// tree, the first update and the teardown. Only the measurer is shared between iterations.
void BM_StyleAndLayout2000(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    for (auto _ : state) {
        Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
        doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
        Node* changed = nullptr;
        doc.root().appendChild(buildWindow(changed));
        doc.update();
        benchmark::DoNotOptimize(changed->box().width);
    }
}
BENCHMARK(BM_StyleAndLayout2000)->Unit(benchmark::kMillisecond);

// The first update runs before the loop, so the timed part is one style change and the update that
// follows it.
void BM_RelayoutAfterOneChange(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
    Node* changed = nullptr;
    doc.root().appendChild(buildWindow(changed));
    doc.update();
    bool wide = false;
    for (auto _ : state) {
        // Alternating 2 and 1 gives each iteration a value other than the last one's; a constant
        // value would leave nothing to lay out again.
        wide = !wide;
        changed->setStyle("flex-grow", wide ? "2" : "1");
        doc.update();
        benchmark::DoNotOptimize(changed->box().width);
    }
}
BENCHMARK(BM_RelayoutAfterOneChange)->Unit(benchmark::kMillisecond);

// The hover state is set directly on the node, without a dispatcher, so no hit test or mouse event
// is timed, just the restyle and update.
void BM_HoverRestyle(benchmark::State& state) {
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 0.f});
    doc.addStyleSheet(StyleSheet::parse(kSheet, "bench"));
    Node* changed = nullptr;
    doc.root().appendChild(buildWindow(changed));
    doc.update();
    bool on = false;
    for (auto _ : state) {
        on = !on;
        changed->setState(Node::kHover, on);
        doc.update();
        benchmark::DoNotOptimize(changed->computed().filter.size());
    }
}
BENCHMARK(BM_HoverRestyle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
