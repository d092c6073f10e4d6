// Adding a chat line (build the line, drop the oldest, scroll to the bottom)
// while the page also holds a 2,000-element game window, which the layout the
// scroll needs must take into account.
#include <benchmark/benchmark.h>

#include <string>

#include "../ui/BenchWindow.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"

namespace {

using platform::ui::Document;
using platform::ui::DocumentOptions;

// Sizes are mostly relative, so they follow from the document's 1280 x 720 viewport: .window comes
// to 768 x 612 px.
constexpr const char* kSheet = R"(
div { display: flex; flex-direction: column; }
.window { position: absolute; left: 10%; top: 5%; width: 60vw; height: 85vh; overflow-y: auto; }
.row { flex-direction: row; flex-shrink: 0; }
.cell { flex: 1 1 0; min-width: 2em; }
.icon { width: 1.5em; height: 1.5em; flex-shrink: 0; }
)";

void ajouterLignes(benchmark::State& state, bool grandeFenetre) {
    platform::EventLoop boucle;
    platform::ui::FixedTextMeasurer measurer;
    Document doc(measurer, DocumentOptions{1280.f, 720.f, 20.f, 8.f});
    doc.addStyleSheet(platform::ui::StyleSheet::parse(kSheet, "bench"));
    // Declared after the loop, the measurer and the document it points to, so that it is destroyed
    // before them, and before the chat that is built under it.
    ServiceScope services({.loop = &boucle, .overlay = {.document = &doc, .controls = {.measurer = &measurer}}});
    // The only difference between the two benchmarks, so the gap between their times is what the
    // large window adds to a chat line.
    if (grandeFenetre) doc.root().appendChild(buildBenchWindow());
    ModuleNyx module{{.boucle = boucle, .langueSysteme = ""}, "brl-odyssey", "bench", "127.0.0.1:1", 1};
    auto chat = std::make_shared<ChatNyx>(module, 400, 300, "ltr");
    doc.root().appendChild(chat->elementHTML);
    // Filled to the limit before the timing starts, so that each timed line also drops the oldest
    // one and the list keeps its length.
    for (std::size_t i = 0; i < ChatNyx::LIGNES_MAX; ++i) chat->ajouterMessage("Bienvenue", "-");
    int n = 0;
    for (auto _ : state) {
        // The running number makes every line's text different from the one before.
        auto texte = chat->ajouterMessage("Une ligne de discussion numero " + std::to_string(++n), "Ana#1234");
        benchmark::DoNotOptimize(texte.get());
    }
    // The chat is let go while the module, the services and the document still exist.
    chat.reset();
}

void BM_AjouterMessage(benchmark::State& state) { ajouterLignes(state, false); }
void BM_AjouterMessageAvecFenetre2000(benchmark::State& state) { ajouterLignes(state, true); }
BENCHMARK(BM_AjouterMessage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AjouterMessageAvecFenetre2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
