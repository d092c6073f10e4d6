#pragma once
#include <cstdint>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "corvelle/donnees/InfoCommuneElement.h"

class ChaineOctet;

// A flat: a decor quad lying on the ground. The new-flat message's body and
// part of the sector data.
struct DonneeAplat {
    static constexpr int COUCHE_EAU = 1;  // any other value: the ground layer

    std::int32_t identifiantMobile = 0;  // shares the key space of mobiles
    int indexTriage = 0;                 // smaller draws first within its layer
    DonneeClipAnim clip;                 // only its image path is used
    float x = 0, y = 0;                  // finite
    InfoCommuneElement infoCommune;
    int couche = 0;

    // Throws ErreurNyx on a truncated record or a non-finite position.
    static DonneeAplat lire(ChaineOctet& flux);
    void ecrire(ChaineOctet& flux) const;
};
