#pragma once
#include <cstdint>

class ModuleNyx;

// The profile family: the profile window's record and the title changes.
class ProtoProfilQOR {
public:
    static constexpr std::uint16_t C_INTERFACE_JOUEUR = 0x8035, C_CHANGEMENT_TITRE = 0x806B;

    static void enregistrer(ModuleNyx& module);
    // Whether a mobile identifier is the local player's. Until the world keeps
    // the local player's mobile, it is the identifier the login gave.
    static bool estJoueurPrincipal(std::int32_t idMobile);
};
