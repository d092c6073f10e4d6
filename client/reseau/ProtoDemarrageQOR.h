#pragma once
#include <cstdint>

class ModuleNyx;

// The start data family: the start data (the indexes of animations and sounds,
// the effects, monsters and clothing, then the clip-picture loading step) and
// the clip cache block.
class ProtoDemarrageQOR {
public:
    static constexpr std::uint16_t C_INITIALISATION = 0x8000;
    static constexpr std::uint16_t C_CACHE_PICTO = 0x8078;

    static void enregistrer(ModuleNyx& module);
};
