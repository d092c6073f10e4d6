#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ChaineOctet;

// One piece of an item's appearance: folder + "/" + name + ".png" of the
// equipment library, placed with its pivot at (x, y).
struct MorceauEquipement {
    std::string nom;
    int dossier = 0;
    int x = 0, y = 0;
};

// How an item looks when worn: a non-zero code and its pieces (possibly none:
// an empty picture that still counts as present).
struct ApparenceEquipement {
    int code = 0;
    std::vector<MorceauEquipement> morceaux;
};

// The equipment item record of profiles, equipment choices, dungeon saves and
// rewards, and its statistics record, which travels apart.
struct DonneeEquipement {
    int code = 0;
    std::optional<ApparenceEquipement> apparence;            // right hand and other slots
    std::optional<ApparenceEquipement> apparenceSecondaire;  // left hand
    bool estUneArme = false;
    int typeArme = 0;  // when estUneArme
    using Stats = std::map<int, std::vector<std::int32_t>>;
    Stats stats;  // only where a message carries them

    static DonneeEquipement lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
    static Stats lireStats(ChaineOctet& flux);
    static void ecrireStats(ChaineOctet& flux, const Stats& stats);
};
