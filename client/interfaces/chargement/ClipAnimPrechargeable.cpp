/*
 * Lets the loading screen pre-load an animation clip: it starts one picture batch for the clip and
 * passes the address of each arriving picture to the loader it returns.
 */
#include "client/interfaces/chargement/ClipAnimPrechargeable.h"

#include "client/interfaces/chargement/ChargeurRessources.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/affichage/PrechargementClip.h"

ClipAnimPrechargeable::ClipAnimPrechargeable(std::shared_ptr<ClipAnim> clip)
    : clip_(std::move(clip)), nom_(clip_ ? clip_->codeAffichage : std::string()) {}

std::shared_ptr<ChargeurRessources> ClipAnimPrechargeable::prechargement(std::function<void()> fin) {
    if (!clip_) {
        if (fin) fin();
        return nullptr;
    }
    auto chargeur = std::make_shared<ChargeurRessources>();
    // fin is moved into the batch call, so the null return below has no callback left to run.
    auto lot = PrechargementClip::lancer(*clip_, std::move(fin));
    if (!lot) return nullptr;
    // The batch holds the loader weakly: the screen keeps it while it listens.
    lot->surImage([faible = std::weak_ptr<ChargeurRessources>(chargeur)](const std::string& url) {
        if (auto c = faible.lock()) c->ressourceChargee(url);
    });
    return chargeur;
}
