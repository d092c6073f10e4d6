/*
 * Small static helpers through which screens reach the rest of the client: frame timing, content
 * addresses and textures, the page's layers, the connection and the intro music. They hold no
 * state but the shared music pointer. Calls that need the page or the connection do nothing
 * lasting when it is absent.
 */
#include "client/_brlOdyssey/AccesJeuQOR.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/affichage/SourceTexturesClip.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/brindle/I_Element.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/son/MoteurSon.h"
#include "corvelle/son/Son.h"
#include "platform/ui/Document.h"

// 50 ms gives about 3, while 200 ms would give 12 and is cut to 5.
double AccesJeuQOR::dureeImage(std::int64_t tempsEcoule) {
    return std::min(double(tempsEcoule) / 16.66666, 5.0);
}

std::string AccesJeuQOR::recupImageDistance(const std::string& chemin) {
    return ConfigQOR::DATA_BRLQOR + chemin + "?v=" + ConfigQOR::VERSION;
}

platform::gfx::Texture AccesJeuQOR::recupTextureDistante(const std::string& chemin) {
    return SourceTexturesClip::source().charger(recupImageDistance(chemin));
}

void AccesJeuQOR::lancerMusiqueIntro() {
    // A track that exists but is no longer playing is replaced by a new one below.
    if (musiqueIntro && musiqueIntro->lectureEnCours()) return;
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    musiqueIntro = MoteurSon::jouerMusique("sounds/intro", 0.7, false);
    musiqueIntro->jouerEnBoucle();
    musiqueIntro->lecture();
}

void AccesJeuQOR::ajouterInterface(const std::shared_ptr<I_Element>& element, int couche) {
    element->style().setStyle("z-index", std::to_string(couche));
    if (Brindle::coucheInterface) Brindle::coucheInterface->appendChild(element->elementHTML);
}

void AccesJeuQOR::ajouterAuCorps(const std::shared_ptr<I_Element>& element) {
    if (Brindle::document) Brindle::document->root().appendChild(element->elementHTML);
}

void AccesJeuQOR::envoyer(const MsgNyx& msg) {
    if (!ModuleNyx::instance) {
        spdlog::warn("[jeu] message dropped: no connection");
        return;
    }
    try {
        // Only ErreurNyx is turned into a log line; another exception type would reach the caller.
        ModuleNyx::instance->envoyer(msg);
    } catch (const ErreurNyx& e) {
        spdlog::warn("[jeu] message dropped: {}", e.what());
    }
}
