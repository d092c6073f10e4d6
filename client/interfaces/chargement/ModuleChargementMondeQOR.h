#pragma once
#include "client/interfaces/chargement/ModuleChargementQOR.h"

// Waits for the world: the world sets estTermine once its sector data is built.
class ModuleChargementMondeQOR : public ModuleChargementQOR {
public:
    static constexpr const char* TEXTE_DEPART = "Loading...";
    void depart() override { ecrireTexte(TEXTE_DEPART); }
};
