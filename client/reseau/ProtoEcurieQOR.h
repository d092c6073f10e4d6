#pragma once
#include <cstdint>

class ModuleNyx;

// The stable family: the pet list, a pet's new name, the pet that is out.
class ProtoEcurieQOR {
public:
    static constexpr std::uint16_t C_ECURIE_FAMILIERS = 0x803E, C_CHANGEMENT_NOM_FAMILIER = 0x803F,
                                   C_CHANGER_FAMILIER_EN_COURS = 0x8067;

    static void enregistrer(ModuleNyx& module);
};
