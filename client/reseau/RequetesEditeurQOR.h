#pragma once
#include <cstdint>

#include "corvelle/reseau/MsgNyx.h"

// The world editor's requests.
class RequetesEditeurQOR {
public:
    static constexpr std::uint16_t S_DEMANDE_OUVERTURE_EDITEUR = 0x9801;

    // Asks the server to open the editor; it answers with the editor's messages.
    static MsgNyx ouvertureEditeur();
};
