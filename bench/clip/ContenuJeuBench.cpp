// The game's own clip content, with the pictures the content tool drew: the
// whole effect table pre-rendered over display frames, and the profile
// window's live character view (the player's creature and a pet, stepped and
// drawn into the view's 337 x 310 texture every frame), offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/RasterisationClip.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "RenduHorsEcran.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/image/Image.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/scene/TextureSource.h"
#include "tools/content/rig/GameContent.h"

namespace {

using namespace platform::gfx;

constexpr const char* BASE = "http://contenu.invalid/";

// The generated pictures, read from the build tree's content tree once each;
// an unknown path is an empty picture, and counted.
class PicturesOnDisk : public SourceTexturesClip {
public:
    PicturesOnDisk() { defSource(this); }
    ~PicturesOnDisk() override { defSource(nullptr); }
    Texture charger(const std::string& url) override {
        auto& t = cache_[url];
        if (t.source()) return t;
        std::string path = url.substr(std::string(BASE).size());
        path = path.substr(0, path.find('?'));
        std::string error;
        if (auto image = Image::readFile(std::string(BRL_GENERATED_CONTENT_DIR) + "/content/" + path, error))
            t = Texture(TextureSource::fromImage(std::move(*image)));
        else
            ++missing;
        return t;
    }
    int missing = 0;

private:
    std::unordered_map<std::string, Texture> cache_;
};

Renderer& renderer() { return renduHorsEcran(1280, 720); }

void wholeEffectTable(benchmark::State& state) {
    PicturesOnDisk pictures;
    ClipAnim::defBibliotheque(BASE, "bench");
    DonneesInitialisation data;
    rig::fillStartData(data);
    Renderer& r = renderer();
    double megabytes = 0;
    std::vector<DonneeClipAnim> table;
    for (const auto& e : data.effets) table.push_back(e.clip);
    for (auto _ : state) megabytes = rasteriserTable(table, r);
    state.counters["effects"] = double(table.size());
    state.counters["textureMB"] = megabytes;
    if (pictures.missing) state.SkipWithError("pictures missing from the content tree");
}
BENCHMARK(wholeEffectTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the view as the window runs it: step the clips, draw the view.
void profileView(benchmark::State& state) {
    PicturesOnDisk pictures;
    ClipAnim::defBibliotheque(BASE, "bench");
    std::unordered_map<std::string, DonneeClipAnim> cached;
    for (auto& [code, clip] : rig::cachedClips()) cached[code] = clip;
    auto scene = Container::create();
    auto player = std::make_shared<ClipAnim>(cached.at(rig::MOUSE_CACHE_CODE));
    player->jouerAnimation("statique");
    player->setPosition(2.75f * 337 / 5, 310 - 50);
    scene->addChild(player);
    for (auto& [code, clip] : cached) {
        if (code == rig::MOUSE_CACHE_CODE) continue;
        auto pet = std::make_shared<ClipAnim>(clip);
        pet->jouerAnimation("statique");
        pet->setPosition(1.75f * 337 / 5, 310 - 40);
        scene->addChild(pet);
        break;
    }
    auto view = RenderTexture::create(337, 310);
    Renderer& r = renderer();
    std::int64_t t = ClipAnim::maintenant();
    for (auto _ : state) {
        t += 16;
        for (auto& child : scene->children()) static_cast<ClipAnim&>(*child).boucle(t);
        r.render(*scene, *view);
        r.finish();
    }
    if (pictures.missing) state.SkipWithError("pictures missing from the content tree");
}
BENCHMARK(profileView)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
