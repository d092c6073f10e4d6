/*
 * Files the clips of the start data and of the cache block, and hands out copies of effects on
 * demand. enregistrer shares one ClipAnim between the index, the clip cache and the returned list,
 * so work done on it is seen by all three. recupFX clones from that shared clip.
 */
#include "client/_brlOdyssey/RegistresClipsQOR.h"

#include <spdlog/spdlog.h>

#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/donnees/DonneesInitialisation.h"

std::shared_ptr<ClipAnim> RegistresClipsQOR::recupFX(int code) {
    const auto fx = indexFX.find(code);
    // An entry without a clip is treated like an unknown code, so the caller gets an empty clip
    // rather than null.
    if (fx == indexFX.end() || !fx->second.clip) {
        spdlog::warn("FX inconnu : {}", code);
        return std::make_shared<ClipAnim>();
    }
    ClipAnim& clip = *fx->second.clip;
    if (application_.rendu && application_.ticker && !clip.rasterisationActive && !clip.rasterisationAsyncEnCours)
        clip.rasterisation(application_, true);
    return clip.cloner();
}

std::vector<std::shared_ptr<ClipAnim>> RegistresClipsQOR::enregistrer(const DonneesInitialisation& d) {
    std::vector<std::shared_ptr<ClipAnim>> clips;
    const auto construire = [&](const std::string& codeCache, const DonneeClipAnim& donnee) {
        auto clip = std::make_shared<ClipAnim>(donnee);
        // A clip without a cache code skips the cache but is still indexed and returned.
        if (!codeCache.empty()) ClipAnim::ajouterCache(codeCache, clip);
        clips.push_back(clip);
        return clip;
    };
    for (const auto& e : d.effets)
        indexFX[e.identifiant] = {.clip = construire(e.codeCache, e.clip), .orientable = e.orientable,
                                  .etirable = e.etirable, .decalageEtirement = e.decalageEtirement,
                                  .largeur = e.largeurEtirement};
    for (const auto& m : d.monstres) indexMonstre[m.identifiant] = construire(m.codeCache, m.clip);
    for (const auto& [id, element] : d.vetements) indexVetement[id] = element;
    return clips;
}

void RegistresClipsQOR::enregistrerCache(const CachePicto& cache) {
    for (const auto& e : cache.entrees) {
        if (!e.clip) {
            spdlog::warn("[jeu] clip cache: entry \"{}\" refused: {}", e.code, e.erreur);
            // One refused entry does not stop the rest of the block.
            continue;
        }
        ClipAnim::ajouterCache(e.code, std::make_shared<ClipAnim>(*e.clip));
    }
}

void RegistresClipsQOR::vider() {
    indexFX.clear();
    indexMonstre.clear();
    indexVetement.clear();
    ClipAnim::indexCacheClipAnim.clear();
    ClipAnim::indexCachePreChargement.clear();
    // Forgets the renderer too, so a later recupFX starts no pre-rendering until defApplication is
    // called again.
    application_ = {};
}
