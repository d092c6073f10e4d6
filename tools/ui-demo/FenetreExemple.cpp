/*
 * Assembles a sample settings window from toolkit widgets and returns it together with its confirm
 * button. creer() sets up the window container, then appends the rows in turn, using ligneChamp
 * for labelled fields and liste for the scrolling block. Widgets are held by shared_ptr and passed
 * to their parent container, so the local variables may go out of scope at the end.
 */
#include "tools/ui-demo/FenetreExemple.h"

#include <string>

#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_BoutonChoixMultiples.h"
#include "corvelle/interface/brindle/I_BoutonEtat.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/interface/brindle/I_Tooltip.h"

namespace {

// A label and a control on one line, the control taking the room left.
void ligneChamp(I_Conteneur& parent, const std::string& libelle, const std::shared_ptr<I_Element>& controle) {
    auto ligne = parent.nouvelleLigne();
    ligne->modeLigne(true, true);
    auto texte = std::make_shared<I_Texte>(libelle);
    // The same fixed label width on each row makes the controls start at the same place.
    texte->defLargeur("6em");
    controle->etirer();
    ligne->ajouterElement(texte, controle);
}

std::shared_ptr<I_Conteneur> liste() {
    auto cadre = std::make_shared<I_Conteneur>();
    cadre->defHauteur(110).afficherFondUni("#00000050", "0.2em", 6);
    // Two nested containers: the outer one fixes the height and draws the background, while the
    // inner one scrolls the entries.
    auto defilante = std::make_shared<I_Conteneur>();
    defilante->activerAscenseur().espacement(2);
    for (int i = 1; i <= 12; ++i) defilante->ajouterElement(std::make_shared<I_Texte>("Objet n° " + std::to_string(i)));
    cadre->ajouterElement(defilante);
    return cadre;
}

}  // namespace

FenetreExemple FenetreExemple::creer() {
    FenetreExemple e;
    e.fenetre = std::make_shared<I_Conteneur>("colonne");
    auto& f = *e.fenetre;
    // The callback gets the window as its argument and captures nothing. Capturing the shared_ptr
    // here would make the window keep itself alive.
    f.modeFenetre("Réglages", [](I_Conteneur& fenetre) { fenetre.retirer(); });
    // Room inside the frame's inner edge.
    f.defLargeur(440).defCSS("padding", "28px 30px 18px");
    f.centrerAuto();

    auto nom = std::make_shared<I_ChampTexte>("Votre nom");
    nom->defTexte("Brindle");
    ligneChamp(f, "Nom", nom);
    auto motDePasse = std::make_shared<I_ChampTexte>("Mot de passe");
    motDePasse->defModeMotDePasse();
    motDePasse->defTexte("secret");
    ligneChamp(f, "Passe", motDePasse);

    auto cases = f.nouvelleLigne();
    auto musique = std::make_shared<I_BoutonEtat>("Musique");
    musique->cocher(true);
    cases->ajouterElement(musique, std::make_shared<I_BoutonEtat>("Effets"));

    auto langue = std::make_shared<I_BoutonChoixMultiples>();
    langue->ajouterGroupe("Europe").ajouterOption("Français", "fr", 0).ajouterOption("English", "en", 0);
    langue->ajouterOption("Español", "es", 0).selectionner(0);
    ligneChamp(f, "Langue", langue);

    f.ajouterElement(liste());

    auto boutons = f.nouvelleLigne();
    boutons->justifierEnfants("space-around");
    // Kept in the result because callers need to reach this button; annuler stays local.
    e.valider = std::make_shared<I_Bouton>("Valider");
    auto annuler = std::make_shared<I_Bouton>("Annuler");
    annuler->desactiver();
    boutons->ajouterElement(e.valider, annuler);
    // Takes the button by reference. Returning e moves or copies pointers only, so the button
    // itself keeps its address.
    I_Tooltip::afficher(*e.valider, "Enregistre les réglages", I_Tooltip::HAUT);
    f.rendreDeplacable();
    return e;
}
