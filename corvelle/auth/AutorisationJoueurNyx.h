#pragma once
#include <cstdint>
#include <vector>

#include "EnumDroit.h"

// The local player's rights, from the codes of the login success message.
class AutorisationJoueurNyx {
public:
    AutorisationJoueurNyx() = default;
    explicit AutorisationJoueurNyx(std::vector<std::uint8_t> droits);

    bool possede(EnumDroit droit) const;

    std::vector<std::uint8_t> listeDroits;
    bool estArbitre = false;
    bool estModerateur = false;
    bool estAdmin = false;
};
