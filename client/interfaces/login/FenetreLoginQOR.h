#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Bouton;
class I_ChampTexte;
class I_Conteneur;
class I_Image;
class I_Texte;

// The name-and-password window of the login page, with the flag of the
// language in its title bar and the player count and version under it.
class FenetreLoginQOR {
public:
    struct Actions {
        std::function<void()> valider, creerCompte, choisirLangue;
    };

    explicit FenetreLoginQOR(Actions actions);

    std::shared_ptr<I_Conteneur> fenetre;
    std::shared_ptr<I_ChampTexte> champPseudo, champMotDePasse;
    std::shared_ptr<I_Conteneur> listeSuggestions;
    std::shared_ptr<I_Bouton> boutonLogin, boutonCreerCompte;
    std::shared_ptr<I_Texte> texteErreur, texteNbJoueur, texteVersion;
    std::shared_ptr<I_Image> drapeau;
    // The suggested names' lines, as shown.
    std::vector<std::shared_ptr<I_Texte>> suggestions;

    // "brlqor/interface/drapeaux/" + the country in upper case (the part after
    // "-" when there is one) + ".png", relative to the data server.
    static std::string cheminDrapeau(const std::string& pays);
    void majDrapeau(const std::string& pays);
    void majNbJoueur(int n);
    // Names separated by "¤" replace the name field by clickable lines; a
    // click puts that name in the field and brings the field back.
    void afficherSuggestions(const std::string& suggestion);
    void choisirSuggestion(const std::string& nom);
    void afficherErreur(const std::string& texte);
    void masquerErreur();

private:
    void construireChamps(const Actions& actions);
    void construirePied();

    TextesTraduitsQOR textes_;
    std::vector<std::shared_ptr<I_Texte>> retirees_;
};
