#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Element.h"

// A push button with an optional label and icon. Disabled buttons neither
// react nor sound; every click of an enabled one plays "bouton1".
class I_Bouton : public I_Element {
public:
    explicit I_Bouton(std::optional<std::string> texte = std::nullopt, FonctionEvenement clique = {});

    bool estActif = true;
    bool estEnfonce = false;
    bool modeLaisserEnfoncer = false;
    // The label span (class "texte"), made on the first defTexte.
    std::shared_ptr<platform::ui::Node> champ;
    FonctionEvenement fonctionClique;

    I_Bouton& defTexte(const std::string& texte);
    // Puts a picture first and centres the children on the cross axis.
    I_Bouton& ajouterIcone(const std::shared_ptr<I_Element>& icone);
    I_Bouton& ajouterIcone(const std::shared_ptr<platform::ui::Node>& icone);
    I_Bouton& desactiver(bool oui = true);
    // Shows the selected button of a tab row: pressed and out of reach.
    I_Bouton& laisserEnfoncer(bool oui = true);
    // Adds one more click listener; each call adds another.
    I_Bouton& defClique(FonctionEvenement fonction);
    const std::shared_ptr<platform::ui::Node>& recupChamp() const { return champ; }
};
