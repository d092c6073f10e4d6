#include "client/interfaces/ApercuClipQOR.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/donnees/DonneeClipAnim.h"

namespace {

// Asks the clip itself: a cached reference's record holds only its code.
void jouer(ClipAnim& clip, const std::optional<std::string>& animation) {
    if (!clip.modeCreature) return;
    const ClipAnim& source = clip.recupSourceClonage();
    if (animation && source.indexAnim.contains(*animation)) {
        clip.jouerAnimation(*animation);
        return;
    }
    for (const auto& [nom, anim] : source.indexAnim)
        if (!source.listeAnim.empty() && anim == source.listeAnim.front()) clip.jouerAnimation(nom);
}

}  // namespace

std::shared_ptr<ClipAnim> ApercuClipQOR::creerClip(const DonneeClipAnim& donnee,
                                                   const std::optional<std::string>& animation) {
    // A record the server sent may still name a cached clip that is gone, or
    // hold something the player cannot build: the window shows nothing there.
    try {
        auto clip = std::make_shared<ClipAnim>(donnee);
        jouer(*clip, animation);
        return clip;
    } catch (const std::exception& e) {
        spdlog::warn("[interface] clip not shown: {}", e.what());
        return std::make_shared<ClipAnim>();
    }
}

void ApercuClipQOR::boucler(platform::gfx::Container& scene) {
    const std::int64_t temps = ClipAnim::maintenant();
    // A copy: a step may add or remove children.
    const auto enfants = scene.children();
    for (const auto& enfant : enfants)
        if (auto* clip = dynamic_cast<ClipAnim*>(enfant.get())) clip->boucle(temps);
}
