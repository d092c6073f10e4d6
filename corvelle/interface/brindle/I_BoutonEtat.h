#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "corvelle/interface/brindle/I_Element.h"

// A check box with a label; a click anywhere on it toggles and notifies.
class I_BoutonEtat : public I_Element {
public:
    using FonctionEtat = std::function<void(bool coche)>;

    explicit I_BoutonEtat(std::optional<std::string> texte = std::nullopt, FonctionEtat clique = {});

    bool estCoche = false;
    FonctionEtat fonctionClique;
    std::shared_ptr<platform::ui::Node> fondCroix;  // box holder, first child
    std::shared_ptr<platform::ui::Node> croix;      // checked box with its tick
    std::shared_ptr<platform::ui::Node> croixoff;   // empty box
    std::shared_ptr<platform::ui::Node> champ;      // label

    I_BoutonEtat& defFonctionClique(FonctionEtat fonction);
    // Code changes notify the handler only when declencher is set.
    I_BoutonEtat& cocher(bool oui, bool declencher = false);
    I_BoutonEtat& ajouterIcone(const std::shared_ptr<I_Element>& icone);
    I_BoutonEtat& ajouterIcone(const std::shared_ptr<platform::ui::Node>& icone);
    const std::shared_ptr<platform::ui::Node>& recupChamp() const { return champ; }
};
