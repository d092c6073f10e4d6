#include "client/reseau/ProtoDemarrageQOR.h"

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/reseau/InitialisationQOR.h"
#include "corvelle/reseau/ModuleNyx.h"

namespace {

void initialisationJeu(MsgNyx& msg) {
    // Read whole before anything is kept, so a corrupt body changes nothing.
    auto d = InitialisationQOR::lire(msg);
    for (auto& [index, nom] : d.indexAnimation) BRLOdyssey::indexAnimation[index] = std::move(nom);
    for (auto& [id, nom] : d.indexSon) BRLOdyssey::indexSon[id] = std::move(nom);
    static bool dejaSignale = false;
    if (const auto nonLus = d.nonLus(); !nonLus.empty() && !dejaSignale) {
        dejaSignale = true;
        spdlog::warn("[jeu] start data: {} not read, their clip records are not supported yet", nonLus);
    }
    spdlog::info("[jeu] start data: {} animations, {} sounds", d.indexAnimation.size(), d.indexSon.size());
    BRLOdyssey::ajouterEtapeImagesClips();
}

}  // namespace

void ProtoDemarrageQOR::enregistrer(ModuleNyx& module) {
    module.proto().ajouterPaquet(InitialisationQOR::C_INITIALISATION, initialisationJeu, true);
}
