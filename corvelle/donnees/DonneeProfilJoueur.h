#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/DonneeEquipement.h"
#include "corvelle/donnees/Look.h"

class ChaineOctet;

// The profile record (the body of the profile message): who the player is,
// how the character and its pet look, what it wears, and its titles.
struct DonneeProfilJoueur {
    bool localPlayer = false;
    bool modificationPossible = false;
    std::string nom;  // possibly followed by "#" and a tag
    std::int32_t playerId = 0;
    bool maquillage = false;
    DonneeClipAnim clip;
    Look look;
    std::optional<DonneeArme> armeDroite, armeGauche;
    std::vector<std::pair<int, DonneeEquipement>> equipements;  // slot code, item
    bool peutChangerEquipements = false;
    std::optional<DonneeClipAnim> familier;
    int fond = 0;
    int metierPrincipal = 0, metierSecondaire = 0;  // 0: none
    std::int32_t dateInscription = 0;               // seconds since 1970, UTC
    int genre = 0;                                  // 1 girl, 2 boy
    std::string tribu;
    int niveau = 0;
    int nombreFamiliers = 0;
    int titreEnCours = 0;
    std::vector<int> titres;

    static DonneeProfilJoueur lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};

// The stable record: the player's pets, each with its appearance, and the
// one that is out (any identifier outside the list: none).
struct DonneeEcurie {
    struct Familier {
        int codeMonstre = 0;
        std::string nom;
        DonneeClipAnim clip;
    };
    std::vector<Familier> familiers;  // identifiers are positions
    int familierEnCours = 0xFFFF;

    static DonneeEcurie lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
