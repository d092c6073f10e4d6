/*
 * Reads and writes the flat record field by field, with the clip and common-info records inline.
 * Both methods follow one fixed order, so a field moved in one must move in the other or later
 * fields are misread.
 */
#include "corvelle/donnees/DonneeAplat.h"

#include "corvelle/donnees/Flottant.h"
#include "corvelle/reseau/ChaineOctet.h"

DonneeAplat DonneeAplat::lire(ChaineOctet& flux) {
    DonneeAplat a;
    a.identifiantMobile = flux.l32s();
    a.indexTriage = flux.l16();
    a.clip = DonneeClipAnim::lire(flux);
    a.x = lireFlottantFini(flux, "aplat", "x");
    a.y = lireFlottantFini(flux, "aplat", "y");
    a.infoCommune = InfoCommuneElement::lire(flux);
    a.couche = flux.l8();
    return a;
}

void DonneeAplat::ecrire(ChaineOctet& flux) const {
    flux.e32(identifiantMobile).e16(indexTriage);
    clip.ecrire(flux);
    ecrireFlottantFini(flux, x, "aplat", "x");
    ecrireFlottantFini(flux, y, "aplat", "y");
    infoCommune.ecrire(flux);
    flux.e8(couche);
}
