// Reassembly of one large message spread over many small WebSocket frames: the
// cost must grow with the message's size, not with its square.
#include <benchmark/benchmark.h>

#include <vector>

#include "corvelle/reseau/TamponReceptionNyx.h"

namespace {

// Measures how TamponReceptionNyx rebuilds messages from slices whose ends ignore the message
// boundaries. unMessage makes one message: a length written by eDynNS, then that many filler
// bytes. Each benchmark prepares its whole stream before the timing, then feeds it slice by slice
// to a fresh buffer and takes out the finished messages after each slice.
std::vector<std::uint8_t> unMessage(std::size_t taille) {
    ChaineOctet c;
    c.eDynNS(static_cast<std::uint32_t>(taille));
    std::vector<std::uint8_t> flux(c.octets().begin(), c.octets().end());
    flux.resize(flux.size() + taille, 0x5A);
    return flux;
}

void LargeMessageInSmallFrames(benchmark::State& state) {
    // The argument is in MiB: 8 gives 8 << 20 = 8,388,608 bytes.
    const auto taille = static_cast<std::size_t>(state.range(0)) << 20;
    const std::size_t trame = 4096;
    const auto flux = unMessage(taille);
    for (auto _ : state) {
        TamponReceptionNyx tampon;
        std::size_t recus = 0;
        for (std::size_t i = 0; i < flux.size(); i += trame) {
            // The last slice is usually shorter than a full frame, hence the min.
            tampon.ajouter({flux.data() + i, std::min(trame, flux.size() - i)});
            while (auto m = tampon.suivant()) recus += m->taille();
        }
        // Only payload bytes count here; the length prefix is not part of the expected total.
        if (recus != taille) state.SkipWithError("message lost");
        benchmark::DoNotOptimize(recus);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * taille));
    // The prefix leaves a remainder after the full frames: 1 MiB makes 256 of them plus one short
    // one, 257 in all.
    state.counters["frames"] = static_cast<double>(flux.size() / trame + 1);
}
BENCHMARK(LargeMessageInSmallFrames)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// Many small messages, each split over two frames: the common case stays cheap.
void SmallMessagesAcrossFrames(benchmark::State& state) {
    std::vector<std::uint8_t> flux;
    for (int i = 0; i < 10000; ++i) {
        const auto m = unMessage(40);
        flux.insert(flux.end(), m.begin(), m.end());
    }
    for (auto _ : state) {
        TamponReceptionNyx tampon;
        std::size_t messages = 0;
        // A slice is longer than one 40-byte payload, so it can end one message and begin another;
        // suivant is therefore called until it returns nothing.
        for (std::size_t i = 0; i < flux.size(); i += 61) {
            tampon.ajouter({flux.data() + i, std::min<std::size_t>(61, flux.size() - i)});
            while (auto m = tampon.suivant()) ++messages;
        }
        benchmark::DoNotOptimize(messages);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(SmallMessagesAcrossFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
