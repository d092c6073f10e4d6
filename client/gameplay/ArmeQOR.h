#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeArme.h"

class MobileQOR;

// A weapon held in one hand of a mobile: what its record says (charges,
// incantation, attack animations, appearance), its kind and its state of use.
class ArmeQOR {
public:
    enum EtatArme : std::uint8_t { PRET = 1, INCANTATION = 2, ACTIF = 3 };
    // What the kind code makes of a weapon; any code not listed is generic.
    enum class Genre : std::uint8_t { GENERIQUE, EPEE, DAGUE, BOUCLIER, ARC, BANDAGE, CUISTO_AJOUT, CUISTO_SUPPR };

    ArmeQOR(const DonneeArme& donnee, MobileQOR* mobile);
    virtual ~ArmeQOR() = default;

    MobileQOR* mobile = nullptr;  // the holder; not owned
    int type = 0;
    Genre genre = Genre::GENERIQUE;
    int identifiant = 0;
    int nombreChargeMax = 5;
    int chargeEnCours = -1, verrouillageEnCours = -1;
    bool peutSurcharger = false;
    std::int32_t tempsIncantation = 0;
    int bibliothequeSon = 0;
    std::optional<std::string> posture;
    std::vector<int> listeAnimAttaque;
    std::optional<ElementLook> apparence;

    bool mainDroite = true;
    int codeMain = 1;  // 1 right hand, 2 left hand
    std::string nomAnim;
    EtatArme etatUtilisation = PRET;
    bool clicEnCours = false;
    std::int64_t tempsActivation = 0, tempsFinIncantation = 0;
    int dernierCodeAnim = 0;
    bool interruptableEnDeplacement = false, boucleRequise = false, deplacementPossible = true;
    std::int32_t desactivationAuto = 0;  // ms after activation; -1 never
    int imageAttaque = 10;

    // Puts the weapon in a hand.
    void defMain(bool droite);
};
