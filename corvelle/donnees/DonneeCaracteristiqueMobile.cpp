/*
 * Carries a mobile's movement speed as one 16-bit value, the whole of the record.
 */
#include "corvelle/donnees/DonneeCaracteristiqueMobile.h"

#include "corvelle/reseau/ChaineOctet.h"

DonneeCaracteristiqueMobile DonneeCaracteristiqueMobile::lire(ChaineOctet& flux) { return {flux.l16()}; }

void DonneeCaracteristiqueMobile::ecrire(ChaineOctet& flux) const { flux.e16(vitesseDeplacement); }
