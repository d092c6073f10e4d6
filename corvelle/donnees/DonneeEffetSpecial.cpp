/*
 * Moves an effect's four 16-bit fields to and from the wire; the centre is read signed, the code
 * and radius unsigned.
 */
#include "corvelle/donnees/DonneeEffetSpecial.h"

#include "corvelle/reseau/ChaineOctet.h"

DonneeEffetSpecial DonneeEffetSpecial::lire(ChaineOctet& flux) {
    DonneeEffetSpecial e;
    e.code = flux.l16();
    e.x = flux.l16s();
    e.y = flux.l16s();
    e.rayon = flux.l16();
    return e;
}

void DonneeEffetSpecial::ecrire(ChaineOctet& flux) const { flux.e16(code).e16(x).e16(y).e16(rayon); }
