#pragma once
#include <cstdint>

#include "corvelle/reseau/MsgNyx.h"

// The local player's movement requests: each builder returns the message, the
// caller sends it.
class RequetesDeplacementQOR {
public:
    static constexpr std::uint16_t S_SYNCHRO_JOUEUR = 0x9001;
    // The movement angle byte of a player who stands still.
    static constexpr int ANGLE_ARRET = 255;

    // The local player's server position (world units, as 32-bit floats) and
    // its movement angle byte: 0 to 239 in steps of 2 pi / 240, or ANGLE_ARRET;
    // only the low 8 bits are written.
    static MsgNyx synchroJoueur(double x, double y, int angle);
};
