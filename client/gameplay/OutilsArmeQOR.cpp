/*
 * Builds a weapon in two steps: the record is read from the message, then its type is looked up in
 * a fixed table for the genre that the constructor does not set.
 */
#include "client/gameplay/OutilsArmeQOR.h"

#include "corvelle/reseau/ChaineOctet.h"

const std::map<int, ArmeQOR::Genre>& OutilsArmeQOR::indexArme() {
    using G = ArmeQOR::Genre;
    // Built on the first call and then shared, so the returned reference stays valid.
    static const std::map<int, G> index{
        {1, G::EPEE},   {2, G::EPEE},    {3, G::DAGUE},          {4, G::BOUCLIER},
        {5, G::ARC},    {6, G::BANDAGE}, {100, G::CUISTO_AJOUT}, {101, G::CUISTO_SUPPR},
    };
    return index;
}

ArmeQOR::Genre OutilsArmeQOR::genreArme(int type) {
    const auto p = indexArme().find(type);
    return p == indexArme().end() ? ArmeQOR::Genre::GENERIQUE : p->second;
}

std::shared_ptr<ArmeQOR> OutilsArmeQOR::recupArme(ChaineOctet& msg, MobileQOR* mobile) {
    const auto donnee = DonneeArme::lire(msg);
    // Callers must test for null, since a message may hold no weapon.
    if (!donnee) return nullptr;
    auto arme = std::make_shared<ArmeQOR>(*donnee, mobile);
    arme->genre = genreArme(donnee->type);
    return arme;
}
