#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/interfaces/login/TextesTraduitsQOR.h"

class I_Bouton;
class I_Conteneur;
struct LangueProposee;

// The language window: the language in use first, out of reach, then the
// others in the server's order, each with its flag.
class FenetreLanguesQOR {
public:
    struct Actions {
        std::function<void(const std::string& langue)> choisir;
        std::function<void()> fermer;
    };

    explicit FenetreLanguesQOR(Actions actions);

    std::shared_ptr<I_Conteneur> fenetre, liste;
    // The entries in the order shown, with the language each one picks.
    struct Entree {
        std::shared_ptr<I_Bouton> bouton;
        std::string langue;
        bool active = false;  // the language in use: never enabled
    };
    std::vector<Entree> entrees;

    static std::vector<LangueProposee> ordonner(const std::vector<LangueProposee>& langues,
                                                const std::string& langueActive, const std::string& paysActif);
    void remplir(const std::vector<LangueProposee>& langues, const std::string& langueActive,
                 const std::string& paysActif);
    void activer(bool oui);

private:
    std::shared_ptr<I_Bouton> creerEntree(const LangueProposee& langue, bool active);

    Actions actions_;
    TextesTraduitsQOR textes_, textesEntrees_;
    std::vector<Entree> anciennes_;
};
