#pragma once
#include <cstdint>
#include <string_view>

#include "corvelle/reseau/MsgNyx.h"

// The stable's requests. Pet identifiers are positions in the last stable list.
class RequetesEcurieQOR {
public:
    static constexpr std::uint16_t S_SPAWN_FAMILIER = 0x900A, S_CHANGEMENT_NOM_FAMILIER = 0x900B,
                                   S_RAPPELER_FAMILIER = 0x9024;

    static MsgNyx spawnerFamilier(int identifiant);
    static MsgNyx rappelerFamilier();
    static MsgNyx changerNomFamilier(int identifiant, std::string_view nom);
};
