/*
 * Lists the languages as buttons and reports the one clicked to the owner, without changing the
 * language itself. remplir rebuilds the whole list: ordonner puts the language in use first,
 * creerEntree makes each button, and entrees remembers which one is active so that activer can
 * leave it disabled. Texts of the entries are bound apart from the window's title, so they can be
 * dropped with each rebuild.
 */
#include "client/interfaces/login/FenetreLanguesQOR.h"

#include <algorithm>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_Conteneur.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/reseau/TypesBaseNyx.h"

FenetreLanguesQOR::FenetreLanguesQOR(Actions actions)
    : fenetre(std::make_shared<I_Conteneur>()), liste(std::make_shared<I_Conteneur>()), actions_(std::move(actions)) {
    fenetre->modeFenetre("", [this](I_Conteneur&) {
        if (actions_.fermer) actions_.fermer();
    });
    textes_.lier(fenetre.get(), "$text.langue", [f = fenetre.get()](const std::string& t) { f->defTitreFenetre(t); });
    fenetre->defLargeur(480).defHauteur(360);
    fenetre->centrerAuto();
    liste->activerAscenseur();
    liste->defHauteur(240);
    fenetre->ajouterElement(liste);
}

// With fr/FR, en/GB and es/ES offered and en/GB in use, the result is en, fr, es. Language and
// country must both match; if none does, the order is unchanged.
std::vector<LangueProposee> FenetreLanguesQOR::ordonner(const std::vector<LangueProposee>& langues,
                                                        const std::string& langueActive, const std::string& paysActif) {
    const auto active = std::find_if(langues.begin(), langues.end(), [&](const LangueProposee& l) {
        return l.langue == langueActive && l.pays == paysActif;
    });
    std::vector<LangueProposee> ordre;
    if (active != langues.end()) ordre.push_back(*active);
    // Compares positions, not values, so a second entry equal to the active one would be kept.
    for (auto it = langues.begin(); it != langues.end(); ++it)
        if (it != active) ordre.push_back(*it);
    return ordre;
}

void FenetreLanguesQOR::remplir(const std::vector<LangueProposee>& langues, const std::string& langueActive,
                                const std::string& paysActif) {
    // A click on an entry may rebuild the list: the old entries live on until the next one.
    anciennes_ = std::move(entrees);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    entrees.clear();
    textesEntrees_.oublier();
    liste->vider();
    const auto ordre = ordonner(langues, langueActive, paysActif);
    for (std::size_t i = 0; i < ordre.size(); ++i) {
        // Being first is not enough: when no language matches, the first entry is an ordinary one
        // and must stay clickable.
        const bool active = i == 0 && ordre[i].langue == langueActive && ordre[i].pays == paysActif;
        auto bouton = creerEntree(ordre[i], active);
        liste->ajouterElement(bouton);
        entrees.push_back({bouton, ordre[i].langue, active});
    }
}

std::shared_ptr<I_Bouton> FenetreLanguesQOR::creerEntree(const LangueProposee& langue, bool active) {
    // The code is copied into the handler, because langue refers to a list local to remplir that
    // is gone by the time of a click.
    auto bouton = std::make_shared<I_Bouton>("", [this, code = langue.langue](I_Element::Evenement&) {
        if (actions_.choisir) actions_.choisir(code);
    });
    bouton->defLargeur("100%").justifierEnfants("flex-start");
    auto drapeau = std::make_shared<I_Image>(AccesJeuQOR::recupImageDistance("interface/drapeaux/" + langue.pays + ".png"));
    drapeau->defLargeur(active ? 32 : 28).defHauteur(active ? 24 : 20).defCSS("flex-shrink", "0");
    bouton->ajouterIcone(drapeau);
    textesEntrees_.lier(bouton.get(), langue.cleAffichage, [b = bouton.get()](const std::string& t) { b->defTexte(t); });
    bouton->champ->setStyle("white-space", "normal");
    bouton->champ->setStyle("text-align", "left");
    if (active) bouton->desactiver();
    return bouton;
}

void FenetreLanguesQOR::activer(bool oui) {
    // Enabling spares the active entry, which stays disabled either way. Entries made by a later
    // remplir start enabled again, apart from the active one.
    for (const auto& e : entrees) e.bouton->desactiver(!oui || e.active);
}
