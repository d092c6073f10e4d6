// The collision queries' cost per displayed frame: a world of 2,000 walls (500
// closed buildings of four walls on a 6,000 unit square), and 200 mobiles that
// each ask for one move a frame. "glissement": every mobile starts 2 units from
// a wall and moves into it at 30 degrees, so each move hits and slides;
// "errance": mobiles wander and turn when a wall stops them; "editeur": the
// nearest end (radius 10) and the near walls (radius 50) around 200 points.
// Also the heap allocations per frame.
#include <benchmark/benchmark.h>

// GCC cannot tell that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "client/_monde/_collisions/GestionnaireCollisionsMondeQOR.h"

#include "../CompteurAllocations.h"

namespace {

constexpr int kMobiles = 200;
constexpr double kPas = 250.0 / 60;  // units a frame at 250 units a second

struct Mobile {
    double x, y, angle;
};

GestionnaireCollisionsMondeQOR& monde() {
    static GestionnaireCollisionsMondeQOR g = [] {
        GestionnaireCollisionsMondeQOR m;
        std::mt19937 aleatoire(3);
        std::uniform_int_distribution<int> coin(-3000, 2800), cote(40, 200);
        for (int b = 0, id = 0; b < 500; ++b) {
            const int x = coin(aleatoire), y = coin(aleatoire), w = cote(aleatoire), h = cote(aleatoire);
            m.ajouterSegmentCollisionAvecIdentifiant(x, y, x + w, y, id++);
            m.ajouterSegmentCollisionAvecIdentifiant(x + w, y, x + w, y + h, id++);
            m.ajouterSegmentCollisionAvecIdentifiant(x + w, y + h, x, y + h, id++);
            m.ajouterSegmentCollisionAvecIdentifiant(x, y + h, x, y, id++);
        }
        return m;
    }();
    return g;
}

// Mobile k faces wall k from 2 units away, heading into it at 30 degrees.
std::vector<Mobile> contreLesMurs() {
    std::vector<Mobile> mobiles;
    for (int k = 0; k < kMobiles; ++k) {
        const SegmentCollisionQOR& s = *monde().recupSegmentCollision(k * 10);
        const double l = s.determinerLongueur(), nx = -s.dy / l, ny = s.dx / l;
        const double mur = std::atan2(s.dy, s.dx), face = std::atan2(-ny, -nx);
        mobiles.push_back({s.x + s.dx / 2 + 2 * nx, s.y + s.dy / 2 + 2 * ny, face + (mur - face) / 3});
    }
    return mobiles;
}

void rapporter(benchmark::State& state, long avant) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - avant) / static_cast<double>(state.iterations()));
    state.counters["moves/s"] = benchmark::Counter(kMobiles, benchmark::Counter::kIsIterationInvariantRate);
}

void glissement(benchmark::State& state) {
    const auto& g = monde();
    const std::vector<Mobile> mobiles = contreLesMurs();
    const long avant = allocations.load();
    for (auto _ : state) {
        for (const Mobile& m : mobiles) {
            const auto a = g.ajusterCibleDeplacementSuivantCollisions(m.x, m.y, std::cos(m.angle) * kPas,
                                                                      std::sin(m.angle) * kPas);
            benchmark::DoNotOptimize(a);
        }
    }
    rapporter(state, avant);
}
BENCHMARK(glissement);

void errance(benchmark::State& state) {
    const auto& g = monde();
    std::vector<Mobile> mobiles;
    std::mt19937 aleatoire(5);
    std::uniform_real_distribution<double> position(-3000, 3000), angle(0, 6.283185307179586);
    for (int k = 0; k < kMobiles; ++k) mobiles.push_back({position(aleatoire), position(aleatoire), angle(aleatoire)});
    const long avant = allocations.load();
    for (auto _ : state) {
        for (Mobile& m : mobiles) {
            const double dx = std::cos(m.angle) * kPas, dy = std::sin(m.angle) * kPas;
            const auto a = g.ajusterCibleDeplacementSuivantCollisions(m.x, m.y, dx, dy);
            if (a.x != m.x + dx || a.y != m.y + dy) m.angle += 2.4;
            m.x = a.x, m.y = a.y;
        }
    }
    rapporter(state, avant);
}
BENCHMARK(errance);

void editeur(benchmark::State& state) {
    const auto& g = monde();
    const std::vector<Mobile> points = contreLesMurs();
    std::vector<const SegmentCollisionQOR*> proches;
    g.trouverSegmentsProches(0, 0, 50, proches);
    const long avant = allocations.load();
    for (auto _ : state) {
        for (const Mobile& p : points) {
            benchmark::DoNotOptimize(g.trouverExtremiteCollisionProche(p.x, p.y, 10));
            g.trouverSegmentsProches(p.x, p.y, 50, proches);
            benchmark::DoNotOptimize(proches.data());
        }
    }
    rapporter(state, avant);
}
BENCHMARK(editeur);

}  // namespace

BENCHMARK_MAIN();
