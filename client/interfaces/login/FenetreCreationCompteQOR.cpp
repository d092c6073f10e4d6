/*
 * Builds the account creation form and passes what was typed to the owner through two callbacks.
 * The button and the Enter key in each field both lead to valider, which compares the passwords
 * and then calls creer. The window does not close itself: cancelling only calls annuler and leaves
 * the rest to the owner. Errors, whether from valider or from outside, share one line of text that
 * stays hidden until needed.
 */
#include "client/interfaces/login/FenetreCreationCompteQOR.h"

#include <algorithm>

#include "client/interfaces/login/Visibilite.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/reseau/TypesBaseNyx.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/gfx/image/Image.h"

FenetreCreationCompteQOR::FenetreCreationCompteQOR(Actions actions)
    : fenetre(std::make_shared<I_Conteneur>()), actions_(std::move(actions)) {
    // The title bar's close control does the same as the cancel button. The handlers hold this, so
    // the object must live as long as its window can be clicked.
    fenetre->modeFenetre("", [this](I_Conteneur&) {
        if (actions_.annuler) actions_.annuler();
    });
    textes_.lier(fenetre.get(), "$Créer_Un_Compte", [f = fenetre.get()](const std::string& t) { f->defTitreFenetre(t); });
    fenetre->defLargeurMin("20em");
    fenetre->centrerAuto();
    champPseudo = champ("$Pseudo");
    champPseudo->defMaxCaractere(LONGUEUR_MAX_PSEUDO);
    champMotDePasse = champ("$Mot_De_Passe", true);
    champConfirmation = champ("$texte.confirmation", true);
    champMail = champ("$AdresseEmail");
    champMail->champ->setAttribute("type", "email");
    boutonValider = std::make_shared<I_Bouton>("", [this](I_Element::Evenement&) { valider(); });
    boutonAnnuler = std::make_shared<I_Bouton>("", [this](I_Element::Evenement&) {
        if (actions_.annuler) actions_.annuler();
    });
    textes_.lier(boutonValider.get(), "$bouton.valider", [b = boutonValider.get()](const std::string& t) { b->defTexte(t); });
    textes_.lier(boutonAnnuler.get(), "$bouton.annuler", [b = boutonAnnuler.get()](const std::string& t) { b->defTexte(t); });
    texteErreur = std::make_shared<I_Texte>();
    texteErreur->defCouleur("#F00").defAlignement("center");
    montrerElement(*texteErreur, false);
    fenetre->ajouterElement(champPseudo, champMotDePasse, champConfirmation, champMail, boutonValider, boutonAnnuler,
                            texteErreur);
    conteneurCaptcha = std::make_shared<I_Conteneur>();
    conteneurCaptcha->defLargeur("25%").defCSS("background-color", "#CFE6E6");
    imageCaptcha = std::make_shared<I_Image>();
    conteneurCaptcha->ajouterElement(imageCaptcha);
}

// The help text stands in for a label and goes through textes_, like the window's title and the
// button texts.
std::shared_ptr<I_ChampTexte> FenetreCreationCompteQOR::champ(const std::string& aide, bool motDePasse) {
    auto c = std::make_shared<I_ChampTexte>();
    c->defLargeur("100%");
    if (motDePasse) c->defModeMotDePasse();
    c->defActionEntree([this](const std::string&) { valider(); });
    textes_.lier(c.get(), aide, [p = c.get()](const std::string& t) { p->defTexteAide(t); });
    return c;
}

void FenetreCreationCompteQOR::valider() {
    const std::string motDePasse = champMotDePasse->recupTexte();
    // Two empty passwords are equal and pass; only a difference stops here, before creer is
    // called.
    if (motDePasse != champConfirmation->recupTexte()) {
        afficherErreur(TradNyx::trad("$MDP_Identique"));
        return;
    }
    // Takes away the message of an earlier attempt, so that it does not stay up while the new one
    // is handled.
    masquerErreur();
    if (actions_.creer) actions_.creer(champPseudo->recupTexte(), motDePasse, champMail->recupTexte());
}

void FenetreCreationCompteQOR::defCaptcha(const ImageCaptcha& captcha) {
    // Four bytes per pixel: a 100 by 40 picture needs 16000. Negative sizes are raised to 0 first,
    // as they would turn into huge numbers once converted to size_t.
    const std::size_t attendu = std::size_t(std::max(captcha.largeur, 0)) * std::max(captcha.hauteur, 0) * 4;
    if (captcha.largeur <= 0 || captcha.hauteur <= 0 || captcha.rgba.size() != attendu) {
        imageCaptcha->chargerImage(platform::gfx::Image());  // an empty picture: nothing shown
        return;
    }
    imageCaptcha->chargerImage(platform::gfx::Image(captcha.largeur, captcha.hauteur, captcha.rgba));
}

void FenetreCreationCompteQOR::afficherErreur(const std::string& texte) {
    // Set before the line is shown, so it does not appear with an older message, which
    // masquerErreur hides but does not erase.
    texteErreur->defTexte(texte);
    montrerElement(*texteErreur, true, "");
}

void FenetreCreationCompteQOR::masquerErreur() { montrerElement(*texteErreur, false); }
