/*
 * Turns the two start messages into entries of the game's static tables. Each handler parses its
 * whole message first, then stores the result and logs the counts.
 */
#include "client/reseau/ProtoDemarrageQOR.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "corvelle/donnees/DonneesInitialisation.h"
#include "corvelle/reseau/ModuleNyx.h"

namespace {

// Read whole before anything is kept, so a corrupt or refused body changes nothing.
void initialisationJeu(MsgNyx& msg) {
    const auto d = DonneesInitialisation::lire(msg);
    // Entries are merged by key: a repeated index replaces the earlier name, and the other names
    // already in the table stay.
    for (const auto& [index, nom] : d.indexAnimation) BRLOdyssey::indexAnimation[index] = nom;
    for (const auto& [id, nom] : d.indexSon) BRLOdyssey::indexSon[id] = nom;
    auto clips = BRLOdyssey::enregistrer(d);
    spdlog::info("[jeu] start data: {} animations, {} effects, {} monsters, {} sounds, {} clothing elements",
                 d.indexAnimation.size(), d.effets.size(), d.monstres.size(), d.indexSon.size(), d.vetements.size());
    // Queued last, once the indexes and records are stored; the clips are moved, so the list must
    // not be used after this.
    BRLOdyssey::ajouterEtapeImagesClips(std::move(clips));
}

void cachePicto(MsgNyx& msg) {
    const auto cache = CachePicto::lire(msg);
    BRLOdyssey::enregistrerCache(cache);
    spdlog::info("[jeu] clip cache: {} clips", cache.entrees.size());
}

}  // namespace

void ProtoDemarrageQOR::enregistrer(ModuleNyx& module) {
    module.proto().ajouterPaquet(C_INITIALISATION, initialisationJeu, true);
    module.proto().ajouterPaquet(C_CACHE_PICTO, cachePicto, true);
}
