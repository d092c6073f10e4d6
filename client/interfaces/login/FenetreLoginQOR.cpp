/*
 * Builds the login window and swaps its parts as answers arrive. The constructor makes the fields,
 * buttons, footer and flag and ties the callbacks to them; nothing is sent from here, as the
 * callbacks belong to the owner of the window. When names are suggested, afficherSuggestions puts
 * a list where the name field was, and choisirSuggestion, run by a click on a line, brings the
 * field back with that name. Error text has one line of its own, hidden until it is needed.
 */
#include "client/interfaces/login/FenetreLoginQOR.h"

#include <algorithm>
#include <cctype>

#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/login/Visibilite.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_Texte.h"

namespace {

// Cuts texte at each separator and drops empty pieces: "Ana¤¤Bo" gives "Ana" and "Bo", and an
// empty text gives no piece at all.
std::vector<std::string> decouper(const std::string& texte, const std::string& separateur) {
    std::vector<std::string> morceaux;
    std::size_t debut = 0;
    // debut moves on by the separator's whole length in bytes, since "¤" takes two in UTF-8.
    for (std::size_t fin; (fin = texte.find(separateur, debut)) != std::string::npos; debut = fin + separateur.size())
        morceaux.push_back(texte.substr(debut, fin - debut));
    morceaux.push_back(texte.substr(debut));
    std::erase_if(morceaux, [](const std::string& m) { return m.empty(); });
    return morceaux;
}

std::shared_ptr<I_Texte> textePied(const std::string& texte) {
    auto t = std::make_shared<I_Texte>(texte);
    t->defTaille("0.6em").defCouleur("#203f0e").defPolice("police-nom,Verdana");
    return t;
}

}  // namespace

FenetreLoginQOR::FenetreLoginQOR(Actions actions) : fenetre(std::make_shared<I_Conteneur>()) {
    fenetre->modeFenetre("");
    textes_.lier(fenetre.get(), "$bouton.connexion", [f = fenetre.get()](const std::string& t) { f->defTitreFenetre(t); });
    fenetre->defLargeur(320);
    fenetre->centrerAuto(0.5, 0.5, -0.5, 0);
    construireChamps(actions);
    construirePied();
    drapeau = std::make_shared<I_Image>();
    drapeau->defLargeur(40).defHauteur(30);
    drapeau->defCSS({{"position", "absolute"}, {"left", "0.65em"}, {"top", "50%"}, {"transform", "translate(0, -50%)"}});
    drapeau->rendreCliquable([choisir = actions.choisirLangue](I_Element::Evenement&) {
        if (choisir) choisir();
    });
    fenetre->titre->appendChild(drapeau);
}

void FenetreLoginQOR::construireChamps(const Actions& actions) {
    // Enter in either field does what the login button does. The handlers copy the function they
    // need because actions lives only as long as the constructor.
    auto valider = [v = actions.valider](const std::string&) {
        if (v) v();
    };
    champPseudo = std::make_shared<I_ChampTexte>();
    champPseudo->defLargeurMin("10em").defLargeur("100%");
    champPseudo->defCouleur("#B6F54C").defActionEntree(valider);
    textes_.lier(champPseudo.get(), "$Pseudo", [c = champPseudo.get()](const std::string& t) { c->defTexteAide(t); });
    listeSuggestions = std::make_shared<I_Conteneur>();
    // The list is laid out hidden between the name and password fields, so that it takes the name
    // field's place when the two are swapped.
    montrerElement(*listeSuggestions, false);
    champMotDePasse = std::make_shared<I_ChampTexte>();
    champMotDePasse->defModeMotDePasse().defCouleur("#F57900").defActionEntree(valider);
    champMotDePasse->defLargeur("100%");
    textes_.lier(champMotDePasse.get(), "$Mot_De_Passe",
                 [c = champMotDePasse.get()](const std::string& t) { c->defTexteAide(t); });
    boutonLogin = std::make_shared<I_Bouton>("Login", [v = actions.valider](I_Element::Evenement&) {
        if (v) v();
    });
    boutonCreerCompte = std::make_shared<I_Bouton>("", [c = actions.creerCompte](I_Element::Evenement&) {
        if (c) c();
    });
    textes_.lier(boutonCreerCompte.get(), "$Créer_Un_Compte",
                 [b = boutonCreerCompte.get()](const std::string& t) { b->defTexte(t); });
    texteErreur = std::make_shared<I_Texte>();
    texteErreur->defCouleur("#F00").defAlignement("center");
    montrerElement(*texteErreur, false);
    fenetre->ajouterElement(champPseudo, listeSuggestions, champMotDePasse, boutonLogin, boutonCreerCompte, texteErreur);
}

void FenetreLoginQOR::construirePied() {
    auto pied = std::make_shared<I_Conteneur>("ligne");
    pied->justifierEnfants("space-between");
    pied->defCSS({{"position", "absolute"}, {"left", "0"}, {"right", "0"}, {"bottom", "-24px"}});
    pied->activerSouris(false);
    texteNbJoueur = textePied("🐭 ");
    texteNbJoueur->defCSS("font-weight", "bold");
    texteVersion = textePied("⚙️ " + ConfigQOR::VERSION);
    pied->appendChild(texteNbJoueur).appendChild(texteVersion);
    fenetre->appendChild(pied);
}

std::string FenetreLoginQOR::cheminDrapeau(const std::string& pays) {
    const auto tiret = pays.find('-');
    std::string code = tiret == std::string::npos ? pays : pays.substr(tiret + 1);
    // The unsigned char parameter matters, as std::toupper is undefined for a negative char.
    // "pt-br" gives "br" above and "BR" here.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return "brlqor/interface/drapeaux/" + code + ".png";
}

void FenetreLoginQOR::majDrapeau(const std::string& pays) { drapeau->chargerImage(cheminDrapeau(pays)); }

void FenetreLoginQOR::majNbJoueur(int n) { texteNbJoueur->defTexte("🐭 " + std::to_string(n)); }

void FenetreLoginQOR::afficherSuggestions(const std::string& suggestion) {
    listeSuggestions->vider();
    suggestions.clear();
    // Lines set aside by choisirSuggestion are no longer needed once a new list comes.
    retirees_.clear();
    for (const std::string& nom : decouper(suggestion, "¤")) {
        auto ligne = std::make_shared<I_Texte>(nom);
        ligne->defCouleur("#FFF");
        // The name is copied into the handler because the split list ends with this call.
        ligne->rendreCliquable([this, nom](I_Element::Evenement&) { choisirSuggestion(nom); }, true);
        listeSuggestions->ajouterElement(ligne);
        suggestions.push_back(ligne);
    }
    // Without a name to offer nothing is swapped, so a name field in view stays there.
    if (suggestions.empty()) return;
    montrerElement(*champPseudo, false);
    montrerElement(*listeSuggestions, true);
}

void FenetreLoginQOR::choisirSuggestion(const std::string& nom) {
    // Called from a line's own click: the lines live on until the next list.
    retirees_ = std::move(suggestions);
    suggestions.clear();
    listeSuggestions->vider();
    montrerElement(*listeSuggestions, false);
    montrerElement(*champPseudo, true);
    // nom refers to the copy held by the clicked line's handler, which is why that line had to
    // outlive the emptied list: freeing it earlier would leave nom dangling here.
    champPseudo->defTexte(nom);
}

void FenetreLoginQOR::afficherErreur(const std::string& texte) {
    texteErreur->defTexte(texte);
    montrerElement(*texteErreur, true, "");
}

void FenetreLoginQOR::masquerErreur() { montrerElement(*texteErreur, false); }
