#include "client/interfaces/chargement/ModuleChargementImageClipAnimQOR.h"

#include "client/interfaces/chargement/ChargeurRessources.h"

void ModuleChargementImageClipAnimQOR::ajouterAnim(const std::shared_ptr<ClipPrechargeable>& clip) {
    if (!clip) return;
    listeAnim_.push_back(clip);
    for (auto& sousClip : clip->sousClips())
        if (sousClip) listeAnim_.push_back(std::move(sousClip));
}

void ModuleChargementImageClipAnimQOR::depart() { ecrireTexte(TEXTE_DEPART); }

void ModuleChargementImageClipAnimQOR::boucle(std::int64_t) {
    if (animEnCours_) return;
    // The clip being loaded counts too: finishing earlier would close the screen
    // while its pictures are still on their way.
    if (listeAnim_.empty()) {
        estTermine = true;
        return;
    }
    prechargerSuivant();
}

void ModuleChargementImageClipAnimQOR::prechargerSuivant() {
    animEnCours_ = std::move(listeAnim_.front());
    listeAnim_.pop_front();
    // Weak and raw: the clip keeps these callbacks, it must keep neither the step nor itself.
    const std::weak_ptr<ModuleChargementQOR> moi = weak_from_this();
    const ClipPrechargeable* clip = animEnCours_.get();
    auto chargeur = animEnCours_->prechargement([moi, clip] {
        auto m = std::static_pointer_cast<ModuleChargementImageClipAnimQOR>(moi.lock());
        if (m && m->animEnCours_.get() == clip) m->animEnCours_ = nullptr;
    });
    if (!chargeur) return;
    chargeur->surChargement([moi](const std::string& nom) {
        if (auto m = moi.lock()) static_cast<ModuleChargementImageClipAnimQOR&>(*m).ecrireTexteSecondaire(nomAffiche(nom));
    });
}

std::string ModuleChargementImageClipAnimQOR::nomAffiche(std::string_view nom) {
    const auto barre = nom.rfind('/');
    if (barre == std::string_view::npos) return std::string(nom);
    const std::string_view fichier = nom.substr(barre + 1);
    return std::string(fichier.substr(0, fichier.find('?')));
}
