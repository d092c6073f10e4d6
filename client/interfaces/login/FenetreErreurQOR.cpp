/*
 * Builds the error window around a given message: textes_ fills the empty title and button label
 * with translated text, and the button takes the window off the page.
 */
#include "client/interfaces/login/FenetreErreurQOR.h"

#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Texte.h"

FenetreErreurQOR::FenetreErreurQOR(const std::string& message)
    : fenetre(std::make_shared<I_Conteneur>()), texte(std::make_shared<I_Texte>(message)) {
    fenetre->modeFenetre("");
    fenetre->centrerAuto();
    fenetre->defLargeurMin("16em");
    textes_.lier(fenetre.get(), "$text.error", [f = fenetre.get()](const std::string& t) { f->defTitreFenetre(t); });
    texte->defAlignement("center");
    // The click only takes the window off the page; this object keeps the elements until its owner
    // drops it.
    boutonOk = std::make_shared<I_Bouton>("", [f = fenetre.get()](I_Element::Evenement&) { f->retirer(); });
    textes_.lier(boutonOk.get(), "$bouton.ok", [b = boutonOk.get()](const std::string& t) { b->defTexte(t); });
    fenetre->ajouterElement(texte, boutonOk);
}
