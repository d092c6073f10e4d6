#pragma once
#include <memory>
#include <string>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Bouton;
class I_Conteneur;
class I_Texte;

// A centred window that shows one error until its button is pressed.
class FenetreErreurQOR {
public:
    explicit FenetreErreurQOR(const std::string& message);

    std::shared_ptr<I_Conteneur> fenetre;
    std::shared_ptr<I_Texte> texte;
    std::shared_ptr<I_Bouton> boutonOk;

private:
    TextesTraduitsQOR textes_;
};
