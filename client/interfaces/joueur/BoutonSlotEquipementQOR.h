#pragma once
#include <functional>
#include <memory>

#include "corvelle/interface/brindle/I_Conteneur.h"

struct DonneeEquipement;

// One equipment slot of the profile: the worn item's icon (background, item
// picture, frame) or the slot's empty picture, 62 x 62. Clickable only when
// given a click handler.
class BoutonSlotEquipementQOR : public I_Conteneur {
public:
    static constexpr int TAILLE = 62;
    // Slot codes; the left and right columns of the profile, then the hands.
    enum Slot : int {
        TETE = 1, COU = 2, CORPS = 3, LUNETTE = 4, BOUCHE = 5, OREILLE = 6, FOURRURE = 7, QUEUE = 8, GANT = 9,
        COIFFURE = 10, MAIN_DROITE = 21, MAIN_GAUCHE = 22
    };

    // item: null for an empty slot.
    BoutonSlotEquipementQOR(int slot, const DonneeEquipement* item, std::function<void()> clique = {});

    const int slot;
    const int codeEquipement;  // 0: empty

private:
    void montrerItem(int code);
    void montrerVide();
};
