#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "corvelle/interface/brindle/I_Element.h"

namespace platform::ui {
class EditableText;
}

// A text span: line breaks kept, runs of spaces collapsed. Its text is plain
// (defTexte) or the small markup subset of formatted texts (defTexteHTML).
class I_Texte : public I_Element {
public:
    using FonctionTexte = std::function<void(const std::string& texte)>;

    explicit I_Texte(const std::string& texte = "");
    ~I_Texte() override;

    // The span itself.
    const std::shared_ptr<platform::ui::Node>& champ;
    // Pending edit timer (0: none).
    std::uint64_t dernierTimeoutEditable = 0;

    I_Texte& defTexte(const std::string& chaine);
    // Line breaks, coloured runs and spans with opacity and size; any other
    // markup is shown as written.
    I_Texte& defTexteHTML(const std::string& chaine);
    I_Texte& defTaille(Longueur taille);
    // A number is written as "#" and six hexadecimal digits.
    I_Texte& defCouleur(CouleurCSS couleur);
    I_Texte& defAlignement(std::string_view alignement);
    I_Texte& multiligne(bool oui = true);
    I_Texte& defPolice(std::string_view police);
    // Editable in place: changement (text) runs 500 ms after the last edit,
    // or at once on Enter, which also ends the editing.
    I_Texte& defEditable(FonctionTexte changement);

    // The text shown, markup runs included, or as the player edited it.
    std::string recupTexte() const;
    // The in-place editor once defEditable made the text editable.
    platform::ui::EditableText* edition() { return edition_.get(); }

private:
    static constexpr std::int64_t DELAI_EDITION_MS = 500;
    void annulerMinuterie();

    FonctionTexte changement_;
    std::unique_ptr<platform::ui::EditableText> edition_;
    bool enRuns_ = false;  // laid out as a wrapping row of markup runs
};
