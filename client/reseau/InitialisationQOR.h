#pragma once
#include <cstdint>
#include <map>
#include <string>

class MsgNyx;

// The start data (0x8000), from the server or from the data file fetched while
// loading: the animation and sound indexes, and the counts of the effect,
// monster and clothing records, whose clips cannot be read here yet.
struct InitialisationQOR {
    static constexpr std::uint16_t C_INITIALISATION = 0x8000;

    std::map<int, std::string> indexAnimation;
    std::map<int, std::string> indexSon;
    std::uint16_t nbFX = 0, nbMonstre = 0, nbVetement = 0;
    // False when clip records stopped the reading before the sound index.
    bool indexSonLu = false;

    // Reads the body (a 32-bit length and a zlib stream). Throws ErreurNyx on a
    // truncated or corrupt body; nothing is kept from it then.
    static InitialisationQOR lire(MsgNyx& msg);
    // Records carried but not readable yet, for the log; empty when none.
    std::string nonLus() const;
};
