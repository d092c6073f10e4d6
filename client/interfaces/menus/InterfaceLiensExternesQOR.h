#pragma once
#include <memory>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Conteneur.h"

class I_Image;

// A row of picture buttons at the top left of the interface layer, each opening
// an outside address in the player's browser. Created on first display and kept.
class InterfaceLiensExternesQOR : public I_Conteneur {
public:
    static inline std::shared_ptr<InterfaceLiensExternesQOR> instance;

    static void afficher();
    static bool estAffiche();

    InterfaceLiensExternesQOR();

    // Appends the content picture "interface/bouton-<image>.png"; clickable only
    // with a link, which opens outside the client.
    std::shared_ptr<I_Image> ajouterBouton(const std::string& image, std::optional<std::string> lien = std::nullopt);
};
