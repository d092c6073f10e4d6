#include "client/interfaces/ApercuClipQOR.h"

#include <exception>

#include <spdlog/spdlog.h>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/donnees/DonneeClipAnim.h"

namespace {

void jouer(ClipAnim& clip, const DonneeClipAnim& donnee, const std::optional<std::string>& animation) {
    if (!clip.modeCreature || donnee.animations.empty()) return;
    for (const auto& a : donnee.animations)
        if (animation && a.nom == *animation) {
            clip.jouerAnimation(a.nom);
            return;
        }
    clip.jouerAnimation(donnee.animations.front().nom);
}

}  // namespace

std::shared_ptr<ClipAnim> ApercuClipQOR::creerClip(const DonneeClipAnim& donnee,
                                                   const std::optional<std::string>& animation) {
    // A record the server sent may still name a cached clip that is gone, or
    // hold something the player cannot build: the window shows nothing there.
    try {
        auto clip = std::make_shared<ClipAnim>(donnee);
        jouer(*clip, donnee, animation);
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
