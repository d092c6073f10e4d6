// Clips: clip records decoded, creature copies stepped every frame, and the
// asynchronous pre-rendering of a table of effects, offscreen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/RasterisationClip.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/reseau/ChaineOctet.h"
#include "RenduHorsEcran.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/scene/TextureSource.h"

namespace {

using namespace platform::gfx;

// Every picture is one small ready square: no network.
class Pictures : public SourceTexturesClip {
public:
    Pictures() {
        // One byte for each of four channels of 256 pixels, 1,024 in all. Alpha is 0xC0 too, so
        // the square is partly transparent and not a plain opaque copy.
        std::vector<std::uint8_t> pixels(16 * 16 * 4, 0xC0);
        texture_ = Texture(TextureSource::fromImage(Image(16, 16, std::move(pixels))));
        // The object registers itself as the picture source, so a benchmark only has to declare a
        // Pictures before it builds its clips.
        defSource(this);
    }
    Texture charger(const std::string&) override { return texture_; }

private:
    Texture texture_;
};

InfoSequence key(int start, int end, double x, double angle, bool interpolate) {
    InfoSequence s;
    s.imageDepart = start, s.imageFin = end, s.interpolationActive = interpolate;
    // Every property is derived from x or the angle, so that they all differ from key to key and
    // interpolation has work on each. The angles 0 to 1.2 used below give an alpha of 0.5 to 0.62.
    s.posX = x, s.posY = x / 2, s.rotation = angle, s.alpha = 0.5 + angle / 10;
    return s;
}

// A timeline of `frames` frames whose `tracks` image tracks each move through
// four interpolated keys.
DonneeClipAnim animation(int frames, int tracks) {
    InfoClipAnim main;
    main.nom = "principal";
    main.nbImage = frames;
    for (int t = 0; t < tracks; ++t) {
        InfoEnfantClipAnim track;
        track.nom = "@piece" + std::to_string(t) + ".png";
        track.index = t;
        const int q = frames / 4;
        // Each key covers a quarter of the timeline: 60 frames give 0-15, 15-30, 30-45 and 45-60.
        // The last one ends at `frames` and not at 4 * q, because the division drops the
        // remainder: with 30 frames q is 7, and the track would otherwise stop at 28. It is not
        // interpolated, as no key follows it.
        for (int k = 0; k < 4; ++k) track.ajouterSequence(key(k * q, k == 3 ? frames : (k + 1) * q, t * 3 + k * 5, k * 0.4, k < 3));
        main.listeEnfant.push_back(std::move(track));
    }
    auto library = std::make_shared<BibliothequeClip>();
    library->ajouter(std::move(main));
    DonneeClipAnim clip;
    clip.typeClipCode = DonneeClipAnim::TIMELINE;
    clip.bibliotheque = std::move(library);
    return clip;
}

DonneeClipAnim creature(int tracks) {
    DonneeClipAnim c;
    c.typeClipCode = DonneeClipAnim::CREATURE;
    for (const char* name : {"statique", "course", "attaque", "mort"}) c.animations.push_back({name, animation(60, tracks)});
    return c;
}

void decodeRecords(benchmark::State& state) {
    ChaineOctet out;
    for (int i = 0; i < 200; ++i) creature(10).ecrire(out);
    const std::vector<std::uint8_t> bytes(out.octets().begin(), out.octets().end());
    for (auto _ : state) {
        // A new reader for each iteration, since the loop below consumes the buffer to its end.
        // The 200 records lie back to back with no count before them, so the remaining bytes are
        // what ends the loop.
        ChaineOctet in(bytes);
        while (in.restant() > 0) benchmark::DoNotOptimize(DonneeClipAnim::lire(in));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(decodeRecords)->Unit(benchmark::kMillisecond);

// 200 copies of a creature, each playing an animation of 10 interpolated tracks.
void stepCreatures(benchmark::State& state) {
    Pictures pictures;
    auto source = std::make_shared<ClipAnim>(creature(10));
    std::vector<std::shared_ptr<ClipAnim>> copies;
    const char* names[] = {"statique", "course", "attaque", "mort"};
    for (int i = 0; i < 200; ++i) {
        copies.push_back(source->cloner());
        // The four animations are dealt out in turn, 50 copies to each.
        copies.back()->jouerAnimation(names[i % 4]);
    }
    // The clock is read once and then advanced by a fixed 16 a frame, so the animation step does
    // not depend on how fast the benchmark runs.
    std::int64_t now = ClipAnim::maintenant();
    for (auto _ : state) {
        now += 16;
        for (auto& c : copies) c->boucle(now);
    }
    double shown = 0;
    for (auto& c : copies) shown += double(c->animEnCours->listeEnfantVisible.size());
    state.counters["copies"] = double(copies.size());
    state.counters["tracksShown"] = shown;
}
BENCHMARK(stepCreatures)->Unit(benchmark::kMicrosecond);

Renderer& renderer() { return renduHorsEcran(320, 240); }

// A table of 22 effects of 20 to 40 frames, pre-rendered over display frames.
void rasteriseEffects(benchmark::State& state) {
    Pictures pictures;
    Renderer& r = renderer();
    double megabytes = 0;
    std::vector<DonneeClipAnim> table;
    // Lengths cycle through 20, 30 and 40 frames and track counts through 4 to 7, so the 22
    // effects cover all twelve combinations. Effect 5, for example, has 40 frames and 5 tracks.
    for (int i = 0; i < 22; ++i) table.push_back(animation(20 + i % 3 * 10, 4 + i % 4));
    // The figure is overwritten by each pass, so the counter holds the size of one table and not
    // the sum of three.
    for (auto _ : state) megabytes = rasteriserTable(table, r);
    state.counters["textureMB"] = megabytes;
}
BENCHMARK(rasteriseEffects)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
