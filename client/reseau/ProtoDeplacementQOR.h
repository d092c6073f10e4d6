#pragma once
#include <cstdint>

class ModuleNyx;

// The local player's movement family: the server blocking or freeing it.
class ProtoDeplacementQOR {
public:
    static constexpr std::uint16_t C_BLOQUER_DEPLACEMENT = 0x8024;

    static void enregistrer(ModuleNyx& module);
};
