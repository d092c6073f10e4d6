#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/donnees/ElementLook.h"

class ChaineOctet;

// The weapon record of the weapon-equipment message and of mobile and profile
// records. Kind 0 means no weapon and is the whole record.
struct DonneeArme {
    int type = 0;
    int identifiant = 0;
    int nombreChargeMax = 5;
    int chargeEnCours = -1, verrouillageEnCours = -1;
    bool peutSurcharger = false;
    std::int32_t tempsIncantation = 0;  // ms; 0: no incantation
    int codeBibliothequeSon = 0;
    std::optional<std::string> posture;  // prefix of the attack animation names
    std::vector<int> listeAnimAttaque;
    std::optional<ElementLook> apparence;  // the weapon as worn

    // None for kind 0 (one byte read).
    static std::optional<DonneeArme> lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
    static void ecrireAucune(ChaineOctet& flux);
};
