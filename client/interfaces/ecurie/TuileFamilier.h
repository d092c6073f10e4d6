#pragma once
#include <functional>
#include <memory>

#include "corvelle/interface/brindle/I_Conteneur.h"

struct DonneeClipAnim;

// A pet's tile in the stable: its clip preview (100 x 100) centred in a
// 120 x 120 box, which a click selects.
class TuileFamilier : public I_Conteneur {
public:
    static constexpr int TAILLE = 120, TAILLE_APERCU = 100;

    TuileFamilier(const DonneeClipAnim& clip, std::function<void()> clique);

    // The selected tile's gold border and glow, or none.
    void surligner(bool oui);
};
