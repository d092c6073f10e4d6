/*
 * Converts the mobile's quad record to and from the wire, where pivots, scales and rotation travel
 * as scaled 16-bit integers and become doubles in memory.
 */
#include "corvelle/donnees/DonneeAplatMobile.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

DonneeAplatMobile DonneeAplatMobile::lire(ChaineOctet& flux) {
    DonneeAplatMobile a;
    a.image = flux.lChaine();
    a.identifiant = flux.l16();
    a.decalageX = flux.l16s();
    a.decalageY = flux.l16s();
    a.apparitionAlpha = flux.lBool();
    a.disparitionAlpha = flux.lBool();
    // Signed hundredths: 50 on the wire gives 0.5. The scales below use the unsigned read, so they
    // cannot come back negative.
    a.ancrageX = flux.l16s() / 100.0;
    a.ancrageY = flux.l16s() / 100.0;
    a.echelleX = flux.l16() / 100.0;
    a.echelleY = flux.l16() / 100.0;
    a.rotation = flux.l16s() / 1000.0;
    return a;
}

void DonneeAplatMobile::ecrire(ChaineOctet& flux) const {
    flux.eChaine(image).e16(identifiant).e16(decalageX).e16(decalageY);
    flux.eBool(apparitionAlpha).eBool(disparitionAlpha);
    flux.e16(versEntier(ancrageX, 100)).e16(versEntier(ancrageY, 100));
    flux.e16(versEntier(echelleX, 100)).e16(versEntier(echelleY, 100));
    flux.e16(versEntier(rotation, 1000));
}
