/*
 * Copies a record into the weapon's own fields and leaves genre at its default, so whoever builds
 * the weapon sets it from the type.
 */
#include "client/gameplay/ArmeQOR.h"

ArmeQOR::ArmeQOR(const DonneeArme& d, MobileQOR* porteur)
    : mobile(porteur),
      type(d.type),
      identifiant(d.identifiant),
      nombreChargeMax(d.nombreChargeMax),
      chargeEnCours(d.chargeEnCours),
      verrouillageEnCours(d.verrouillageEnCours),
      peutSurcharger(d.peutSurcharger),
      tempsIncantation(d.tempsIncantation),
      bibliothequeSon(d.codeBibliothequeSon),
      posture(d.posture),
      listeAnimAttaque(d.listeAnimAttaque),
      apparence(d.apparence) {}

// Keeps both hand fields in step; writing one alone would make them disagree.
void ArmeQOR::defMain(bool droite) {
    mainDroite = droite;
    codeMain = droite ? 1 : 2;
}
