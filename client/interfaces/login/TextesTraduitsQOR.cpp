/*
 * Registers each text with TradNyx and keeps its key, so that oublier can withdraw these
 * registrations and start empty.
 */
#include "client/interfaces/login/TextesTraduitsQOR.h"

#include "corvelle/traduction/TradNyx.h"

void TextesTraduitsQOR::lier(const void* cible, std::string texte, Affecteur affecter) {
    TradNyx::definirTraduction(cible, std::move(texte), std::move(affecter));
    cibles_.push_back(cible);
}

void TextesTraduitsQOR::oublier() {
    for (const void* cible : cibles_) TradNyx::oublierElement(cible);
    cibles_.clear();
}
