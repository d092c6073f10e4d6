/*
 * Lays out two clickable plates, each with a translated caption, and passes their clicks to the
 * callbacks received at construction. It keeps no login state: whether a click may send a request
 * is decided by the receiver.
 */
#include "client/interfaces/login/PanneauMagasinQOR.h"

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Texte.h"

// plaque is static and can run in the initializer list. texte needs textes_, the last member
// declared, so the captions are made in the body.
PanneauMagasinQOR::PanneauMagasinQOR(Actions actions)
    : panneau(std::make_shared<I_Conteneur>("ligne")),
      conteneurSteam(plaque("interface/steam.png", 463, 164)),
      conteneurCompteNyxforge(plaque("interface/fond-compte-nyxforge.png", 128, 98)) {
    panneau->alignementEnfants("center");
    panneau->centrerAuto(0.5, 0.5, -0.5, 0);
    auto titre = texte("$SeConnecterAvec", "1.2em");
    titre->defLargeur(260);
    conteneurSteam->ajouterElement(titre);
    conteneurCompteNyxforge->ajouterElement(texte("$SeConnecterAvecBRL", "0.6em"));
    // The callback is copied because actions ends with the constructor. An empty one makes the
    // click do nothing, where calling it would throw std::bad_function_call.
    conteneurSteam->rendreCliquable([f = actions.connexionMagasin](I_Element::Evenement&) {
        if (f) f();
    });
    conteneurCompteNyxforge->rendreCliquable([f = actions.connexionCompte](I_Element::Evenement&) {
        if (f) f();
    });
    panneau->ajouterElement(conteneurSteam, conteneurCompteNyxforge);
}

std::shared_ptr<I_Conteneur> PanneauMagasinQOR::plaque(const char* image, int largeur, int hauteur) {
    auto p = std::make_shared<I_Conteneur>();
    p->defLargeur(largeur).defHauteur(hauteur);
    p->justifierEnfants("center").alignementEnfants("center");
    p->defCSS({{"background-image", "url(\"" + AccesJeuQOR::recupImageDistance(image) + "\")"},
               {"background-repeat", "no-repeat"}, {"background-size", "contain"}, {"flex-shrink", "0"}});
    return p;
}

std::shared_ptr<I_Texte> PanneauMagasinQOR::texte(const char* cle, const char* taille) {
    auto t = std::make_shared<I_Texte>();
    t->defTaille(taille).defAlignement("center").defCSS("font-weight", "bold");
    // The raw pointer stays valid because the plate holds the text, and textes_, declared after
    // the plates, is destroyed before them and unregisters the caption first.
    textes_.lier(t.get(), cle, [p = t.get()](const std::string& s) { p->defTexte(s); });
    return t;
}
