/*
 * Handles the weapon record, whose leading kind byte decides whether anything follows; the posture
 * and the worn look each sit behind a flag of their own.
 */
#include "corvelle/donnees/DonneeArme.h"

#include "corvelle/donnees/Quantification.h"
#include "corvelle/reseau/ChaineOctet.h"

std::optional<DonneeArme> DonneeArme::lire(ChaineOctet& flux) {
    DonneeArme a;
    a.type = flux.l8();
    // Nothing follows kind 0, so reading on would eat the bytes of the next record.
    if (a.type == 0) return std::nullopt;
    a.identifiant = flux.l16();
    a.nombreChargeMax = flux.l8();
    a.chargeEnCours = flux.l8();
    a.verrouillageEnCours = flux.l8();
    a.peutSurcharger = flux.lBool();
    a.tempsIncantation = flux.l32s();
    a.codeBibliothequeSon = flux.l16();
    if (flux.lBool()) a.posture = flux.lChaine();
    for (int n = flux.l8(); n > 0; --n) a.listeAnimAttaque.push_back(flux.l8());
    if (flux.lBool()) a.apparence = ElementLook::lire(flux);
    return a;
}

void DonneeArme::ecrire(ChaineOctet& flux) const {
    flux.e8(type);
    if (type == 0) return;
    flux.e16(identifiant).e8(nombreChargeMax).e8(chargeEnCours).e8(verrouillageEnCours);
    flux.eBool(peutSurcharger).e32(tempsIncantation).e16(codeBibliothequeSon);
    flux.eBool(posture.has_value());
    if (posture) flux.eChaine(*posture);
    flux.e8(compteBorne(listeAnimAttaque.size(), 255, "animations d'attaque"));
    for (const int code : listeAnimAttaque) flux.e8(code);
    flux.eBool(apparence.has_value());
    if (apparence) apparence->ecrire(flux);
}

// Serves a caller without a weapon object: the same single byte that ecrire gives for kind 0,
// which lire turns into nullopt.
void DonneeArme::ecrireAucune(ChaineOctet& flux) { flux.e8(0); }
