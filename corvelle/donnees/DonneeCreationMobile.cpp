/*
 * Chains the mobile record, its kind's fields and its characteristics. The order matters:
 * lireSupplement chooses what to read from the typeMobile that lire has just set.
 */
#include "corvelle/donnees/DonneeCreationMobile.h"

#include "corvelle/reseau/ChaineOctet.h"

DonneeCreationMobile DonneeCreationMobile::lire(ChaineOctet& flux) {
    DonneeCreationMobile c;
    c.mobile = DonneeMobile::lire(flux);
    c.mobile.lireSupplement(flux);
    c.caracteristique = DonneeCaracteristiqueMobile::lire(flux);
    return c;
}

void DonneeCreationMobile::ecrire(ChaineOctet& flux) const {
    mobile.ecrire(flux);
    mobile.ecrireSupplement(flux);
    caracteristique.ecrire(flux);
}
