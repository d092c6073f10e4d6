#include "client/interfaces/chargement/ChargeurRessources.h"

void ChargeurRessources::ressourceChargee(const std::string& nom) {
    // By index: a listener may add another.
    for (std::size_t i = 0; i < ecouteurs_.size(); ++i) {
        const Ecouteur ecouteur = ecouteurs_[i];
        ecouteur(nom);
    }
}
