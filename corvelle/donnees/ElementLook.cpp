/*
 * Reads and writes a look element: its identifier, its signed order and up to 255 pieces, each
 * with a name, a signed position and an order.
 */
#include "corvelle/donnees/ElementLook.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

ElementLook ElementLook::lire(ChaineOctet& flux) {
    ElementLook e;
    e.identifiant = flux.l16();
    e.ordre = flux.l8s();
    for (int n = flux.l8(); n > 0; --n) {
        MorceauLook p;
        p.nom = flux.lChaine();
        // The code isn't sent with each piece; ecrire leaves it out too.
        p.code = e.identifiant;
        p.x = flux.l16s();
        p.y = flux.l16s();
        p.ordre = flux.l8s();
        e.listeMorceaux.push_back(std::move(p));
    }
    return e;
}

void ElementLook::ecrire(ChaineOctet& flux) const {
    flux.e16(identifiant).e8(ordre).e8(compteBorne(listeMorceaux.size(), 255, "morceaux"));
    for (const auto& p : listeMorceaux) flux.eChaine(p.nom).e16(p.x).e16(p.y).e8(p.ordre);
}
