#include "client/_brlOdyssey/BRLOdyssey.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/interface/brindle/I_Element.h"
#include "platform/ui/Document.h"
#include "corvelle/reseau/ErreurNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/son/MoteurSon.h"

namespace {

struct Taille {
    int largeur, hauteur;
    double ratioLargeur, ratioHauteur;
    bool pleineHauteur;
};

// The longer side is fixed at `cote`; the other follows the window's shape,
// rounded up when shrinking (so nothing is cut) and down when growing.
Taille ajuster(double w, double h, double cote, double (*arrondi)(double)) {
    if (w > h) {
        const double ratio = w / cote;
        const int hauteur = int(arrondi(h / ratio));
        return {int(cote), hauteur, ratio, h / hauteur, true};
    }
    const double ratio = h / cote;
    const int largeur = int(arrondi(w / ratio));
    return {largeur, int(cote), w / largeur, ratio, true};
}

Taille regle(int w, int h) {
    if (w > 1920 || h > 1920) return ajuster(w, h, 1920, std::ceil);
    if (w < 1280 && h < 1280) return ajuster(w, h, 1280, std::floor);
    return {w, h, 1, 1, false};
}

}  // namespace

void BRLOdyssey::changerTailleFenetre(int w, int h) {
    if (w <= 0 || h <= 0) {
        w = LARGEUR_INCONNUE;
        h = HAUTEUR_INCONNUE;
    }
    const Taille t = regle(w, h);
    LARGEUR = t.largeur;
    HAUTEUR = t.hauteur;
    DEMI_LARGEUR = LARGEUR / 2.0;
    DEMI_HAUTEUR = HAUTEUR / 2.0;
    RATIO_LARGEUR = t.ratioLargeur;
    RATIO_HAUTEUR = t.ratioHauteur;
    CANVAS_PLEINE_HAUTEUR = t.pleineHauteur;
    if (surChangementTaille) surChangementTaille(LARGEUR, HAUTEUR);
}

void BRLOdyssey::redimensionnageFenetre(int w, int h) {
    if (w != LARGEUR || h != HAUTEUR) changerTailleFenetre(w, h);
}

double BRLOdyssey::dureeImage(std::int64_t tempsEcoule) {
    return std::min(double(tempsEcoule) / 16.66666, 5.0);
}

std::string BRLOdyssey::recupImageDistance(const std::string& chemin) {
    return ConfigQOR::DATA_BRLQOR + chemin + "?v=" + ConfigQOR::VERSION;
}

void BRLOdyssey::lancerMusiqueIntro() {
    if (musiqueIntro && musiqueIntro->lectureEnCours()) return;
    MoteurSon::preparerCache("sounds/intro", ConfigQOR::RESSOURCE);
    musiqueIntro = MoteurSon::jouerMusique("sounds/intro", 0.7, false);
    musiqueIntro->jouerEnBoucle();
    musiqueIntro->lecture();
}

void BRLOdyssey::ajouterInterface(const std::shared_ptr<I_Element>& element, int couche) {
    element->style().setStyle("z-index", std::to_string(couche));
    if (Brindle::coucheInterface) Brindle::coucheInterface->appendChild(element->elementHTML);
}

void BRLOdyssey::ajouterAuCorps(const std::shared_ptr<I_Element>& element) {
    if (Brindle::document) Brindle::document->root().appendChild(element->elementHTML);
}

void BRLOdyssey::envoyer(const MsgNyx& msg) {
    if (!ModuleNyx::instance) {
        spdlog::warn("[jeu] message dropped: no connection");
        return;
    }
    try {
        ModuleNyx::instance->envoyer(msg);
    } catch (const ErreurNyx& e) {
        spdlog::warn("[jeu] message dropped: {}", e.what());
    }
}
