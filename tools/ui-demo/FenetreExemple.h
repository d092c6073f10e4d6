#pragma once
#include <memory>

#include "corvelle/interface/brindle/I_Conteneur.h"

class I_Bouton;

// The toolkit's sample window: title, frame and close button around fields,
// check boxes, a drop-down, a scrolling list and buttons, one of which shows a
// tooltip. Shown by the demo and drawn by the golden-image test.
struct FenetreExemple {
    std::shared_ptr<I_Conteneur> fenetre;
    std::shared_ptr<I_Bouton> valider;  // carries the tooltip

    // Built centred in the page's body; closing detaches it.
    static FenetreExemple creer();
};
