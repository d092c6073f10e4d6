/*
 * Reads and writes the properties shared by scene elements. A flag precedes the tint and another
 * the sound, and each brings its companion byte only when present.
 */
#include "corvelle/donnees/InfoCommuneElement.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

InfoCommuneElement InfoCommuneElement::lire(ChaineOctet& flux) {
    InfoCommuneElement i;
    i.lumiere = flux.l8();
    i.typeVent = flux.l8();
    i.symetrie = flux.lBool();
    i.rotation = flux.l8();
    if (flux.lBool()) {
        i.teinture = flux.l32s();
        // Opacity travels in 255ths, so byte 51 reads as 0.2; the volume below uses hundredths.
        i.alpha = flux.l8() / 255.0;
    }
    if (flux.lBool()) {
        i.sonBoucle = flux.lChaine();
        i.volumeSon = flux.l8() / 100.0;
    }
    return i;
}

void InfoCommuneElement::ecrire(ChaineOctet& flux) const {
    flux.e8(lumiere).e8(typeVent).eBool(symetrie).e8(rotation).eBool(teinture.has_value());
    if (teinture) flux.e32(*teinture).e8(versEntier(alpha, 255));
    flux.eBool(sonBoucle.has_value());
    if (sonBoucle) flux.eChaine(*sonBoucle).e8(versEntier(volumeSon, 100));
}
