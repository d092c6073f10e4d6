// One fixed step of the local server's world, as its loop runs it 20 times a
// second: 200 wanderers choosing wall-free targets and walking to them, the
// messages for the trips they start; then 200 players walking into walls.
#include <benchmark/benchmark.h>

#include "server/game/Roster.h"
#include "server/game/Worlds.h"
#include "server/world/WorldMap.h"
#include "server/world/Zone.h"

namespace {

const WorldMap& defaultMap() {
    static const WorldMap map = loadMap(BRL_MAP_FILE);
    return map;
}

void BM_TickWanderers(benchmark::State& state) {
    Roster roster;
    Worlds worlds(roster, defaultMap(), 42, static_cast<int>(state.range(0)));
    for (int i = 0; i < 10 * Zone::TICKS_PER_SECOND; ++i) worlds.tick();  // past the first idle pauses
    for (auto _ : state) worlds.tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWanderers)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TickWalkingPlayers(benchmark::State& state) {
    Zone zone(1, defaultMap(), 42, 0, 1 << 30);
    for (int n = 1; n <= state.range(0); ++n) {
        zone.addPlayer(n, "P" + std::to_string(n));
        zone.walk(n, static_cast<std::uint8_t>((n * 37) % 240));
    }
    for (auto _ : state) benchmark::DoNotOptimize(zone.tick());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWalkingPlayers)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
