/*
 * Builds the name prompt and sends both Enter and the confirm button through valider, which passes
 * the typed text on and then closes the window through annuler.
 */
#include "client/interfaces/login/FenetreChoixPseudoQOR.h"

#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Texte.h"

FenetreChoixPseudoQOR::FenetreChoixPseudoQOR(const std::string& suggestion, Valider valider)
    : fenetre(std::make_shared<I_Conteneur>()),
      texte(std::make_shared<I_Texte>()),
      champPseudo(std::make_shared<I_ChampTexte>()),
      valider_(std::move(valider)) {
    fenetre->ajouterCSS("I_Fenetre");
    fenetre->afficherFondCadre().centrerAuto(0.5, 0.6);
    fenetre->defLargeur(400);
    textes_.lier(texte.get(), "$Saisir_Pseudo", [t = texte.get()](const std::string& s) { t->defTexte(s); });
    // The translated text is only the field's hint; its content starts as the suggestion.
    textes_.lier(champPseudo.get(), "$Pseudo", [c = champPseudo.get()](const std::string& s) { c->defTexteAide(s); });
    // The constructor's parameter hides the method of the same name, hence this->.
    champPseudo->defTexte(suggestion).defActionEntree([this](const std::string&) { this->valider(); });
    boutonValider = std::make_shared<I_Bouton>("", [this](I_Element::Evenement&) { this->valider(); });
    boutonAnnuler = std::make_shared<I_Bouton>("", [this](I_Element::Evenement&) { annuler(); });
    textes_.lier(boutonValider.get(), "$bouton.valider", [b = boutonValider.get()](const std::string& s) { b->defTexte(s); });
    textes_.lier(boutonAnnuler.get(), "$bouton.annuler", [b = boutonAnnuler.get()](const std::string& s) { b->defTexte(s); });
    fenetre->ajouterElement(texte, champPseudo, boutonValider, boutonAnnuler);
}

void FenetreChoixPseudoQOR::valider() {
    // The text goes on as typed, even when empty. The callback must not destroy this object,
    // because the window is still used once it returns.
    if (valider_) valider_(champPseudo->recupTexte());
    annuler();
}

void FenetreChoixPseudoQOR::annuler() { fenetre->retirer(); }
