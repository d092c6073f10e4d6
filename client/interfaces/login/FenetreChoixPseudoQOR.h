#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Bouton;
class I_ChampTexte;
class I_Conteneur;
class I_Texte;

// Asks a player who logged in through the store, with no account yet, for
// the name the others will see. Made anew for each refusal.
class FenetreChoixPseudoQOR {
public:
    using Valider = std::function<void(const std::string& nom)>;

    // Validating (the button or Enter) hands the name over, then closes.
    FenetreChoixPseudoQOR(const std::string& suggestion, Valider valider);

    std::shared_ptr<I_Conteneur> fenetre;
    std::shared_ptr<I_Texte> texte;
    std::shared_ptr<I_ChampTexte> champPseudo;
    std::shared_ptr<I_Bouton> boutonValider, boutonAnnuler;

    void valider();
    void annuler();

private:
    Valider valider_;
    TextesTraduitsQOR textes_;
};
