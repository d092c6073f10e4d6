#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Bouton;
class I_ChampTexte;
class I_Conteneur;
class I_Image;
class I_Texte;
struct ImageCaptcha;

// The account creation window. It checks only that the password was typed
// twice the same; the server judges the rest.
class FenetreCreationCompteQOR {
public:
    static constexpr int LONGUEUR_MAX_PSEUDO = 24;

    struct Actions {
        std::function<void(const std::string& nom, const std::string& motDePasse, const std::string& mail)> creer;
        std::function<void()> annuler;
    };

    explicit FenetreCreationCompteQOR(Actions actions);

    std::shared_ptr<I_Conteneur> fenetre;
    std::shared_ptr<I_ChampTexte> champPseudo, champMotDePasse, champConfirmation, champMail;
    std::shared_ptr<I_Bouton> boutonValider, boutonAnnuler;
    std::shared_ptr<I_Texte> texteErreur;
    // Holds the server's captcha picture; the window does not show it.
    std::shared_ptr<I_Conteneur> conteneurCaptcha;
    std::shared_ptr<I_Image> imageCaptcha;

    void valider();
    void defCaptcha(const ImageCaptcha& captcha);
    void afficherErreur(const std::string& texte);
    void masquerErreur();

private:
    std::shared_ptr<I_ChampTexte> champ(const std::string& aide, bool motDePasse = false);

    Actions actions_;
    TextesTraduitsQOR textes_;
};
