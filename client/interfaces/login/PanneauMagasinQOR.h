#pragma once
#include <functional>
#include <memory>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Conteneur;
class I_Texte;

// The store login: a large plate that logs in with the store's identity and,
// beside it, a small one leading to the name-and-password window. Shown only
// where a store bridge is present.
class PanneauMagasinQOR {
public:
    struct Actions {
        std::function<void()> connexionMagasin, connexionCompte;
    };

    explicit PanneauMagasinQOR(Actions actions);

    std::shared_ptr<I_Conteneur> panneau, conteneurSteam, conteneurCompteNyxforge;

private:
    static std::shared_ptr<I_Conteneur> plaque(const char* image, int largeur, int hauteur);
    std::shared_ptr<I_Texte> texte(const char* cle, const char* taille);

    TextesTraduitsQOR textes_;
};
