// The per-frame input work: polling pads that hold still, one key press and
// release walking three contexts, and one thumb-stick frame. None should allocate.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "corvelle/clavier/ManetteVirtuelle.h"
#include "platform/app/Gamepads.h"

namespace {

// Three contexts like the game's: the key is bound only in the last one.
struct Pile {
    Clavier clavier;
    // Counts the calls of the one real binding, so that the benchmarks can check that their input
    // arrived.
    int appuis = 0;
    // The binding captures this, so a Pile must stay at its address for as long as its contexts
    // can be called.
    Pile() {
        for (int i = 0; i < 3; ++i) {
            auto c = std::make_shared<ContexteClavier>();
            // The first context added holds the only binding for KeyW and the stick; the others
            // know digits only and never match.
            if (i == 0) c->defAppuyerEmplacement({"KeyW", "GP_LS_UP"}, [this] { ++appuis; });
            else c->defAppuyerEmplacement({"Digit1", "Digit2", "Digit3"}, [] {});
            clavier.ajouterContexte(c);
        }
    }
};

void BM_PadsHoldingStill(benchmark::State& state) {
    platform::Gamepads pads;
    std::vector<SDL_Joystick*> virtuels;
    // With argument 0 no pad is attached, which gives the cost of a poll that finds nothing.
    for (int i = 0; i < state.range(0); ++i) {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        virtuels.push_back(SDL_JoystickOpen(index));
        // The lowest axis value is the stick pushed fully up, which is what GP_LS_UP is bound to.
        SDL_JoystickSetVirtualAxis(virtuels.back(), SDL_CONTROLLER_AXIS_LEFTY, -32768);
    }
    Pile pile;
    pile.clavier.defManettes(&pads);
    // The first poll turns the held stick into its press outside the timing, so the timed polls
    // see no change.
    pile.clavier.updateGamepads();
    for (auto _ : state) pile.clavier.updateGamepads();
    // One press is expected however many pads hold the stick, and none without pads; a press
    // repeated by a later poll would fail here.
    if (pile.appuis != (state.range(0) > 0 ? 1 : 0)) state.SkipWithError("the held stick was not pressed once");
    // The handles are closed before their devices are detached. Detaching index 0 again and again
    // works because the remaining devices move down.
    for (SDL_Joystick* j : virtuels) SDL_JoystickClose(j);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
}
BENCHMARK(BM_PadsHoldingStill)->Arg(0)->Arg(1)->Arg(4);

void BM_KeyPressAndRelease(benchmark::State& state) {
    Pile pile;
    platform::KeyEvent appui, relache;
    appui.key = relache.key = "w";
    appui.code = relache.code = "KeyW";
    appui.down = true;
    for (auto _ : state) {
        pile.clavier.evenementTouche(appui);
        pile.clavier.evenementTouche(relache);
    }
    // Each iteration presses once, so both a lost press and a doubled one show up as a difference.
    if (pile.appuis != int(state.iterations())) state.SkipWithError("presses lost");
}
BENCHMARK(BM_KeyPressAndRelease);

void BM_ThumbStickFrame(benchmark::State& state) {
    // The loader hands back empty textures, so no image files are needed.
    ManetteVirtuelle manette([](std::string_view) { return platform::gfx::Texture(); });
    manette.placer(720);
    double somme = 0;
    manette.defRapport([&](double angle, double force) { somme += angle + force; });
    // The finger goes down, moves 60 right and 40 up, and is never lifted, so the stick stays
    // deflected during every timed frame.
    manette.toucher({1, 140, 580, platform::TouchPhase::Down});
    manette.toucher({1, 200, 540, platform::TouchPhase::Move});
    for (auto _ : state) manette.boucle(1);
    benchmark::DoNotOptimize(somme);
}
BENCHMARK(BM_ThumbStickFrame);

}  // namespace

BENCHMARK_MAIN();
