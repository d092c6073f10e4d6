/*
 * Reads and writes a sector as two lists, flats then mobiles, each led by a 16-bit count. Nothing
 * else separates the lists, so both methods must keep this order.
 */
#include "corvelle/donnees/DonneeSecteur.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

DonneeSecteur DonneeSecteur::lire(ChaineOctet& flux) {
    DonneeSecteur s;
    for (int n = flux.l16(); n > 0; --n) s.aplats.push_back(DonneeAplat::lire(flux));
    for (int n = flux.l16(); n > 0; --n) s.mobiles.push_back(DonneeMobile::lire(flux));
    return s;
}

void DonneeSecteur::ecrire(ChaineOctet& flux) const {
    flux.e16(compteBorne(aplats.size(), 65535, "aplats"));
    for (const auto& a : aplats) a.ecrire(flux);
    flux.e16(compteBorne(mobiles.size(), 65535, "mobiles"));
    for (const auto& m : mobiles) m.ecrire(flux);
}
