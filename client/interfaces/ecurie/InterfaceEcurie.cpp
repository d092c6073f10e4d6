/*
 * Shows the player's pets as tiles and turns clicks into requests to the server. remplir rebuilds
 * the tiles from a server record, selectionner fills the left column for the chosen pet, and appel
 * and validerNom send the requests. Sending changes neither a name nor which pet is out: those
 * change when the server's answer comes in through changerNom, changerFamilierEnCours or a new
 * list. The selected pet and the pet that is out are both kept as positions in the current list,
 * with AUCUN for none, and the call button's label depends on the two together.
 */
#include "client/interfaces/ecurie/InterfaceEcurie.h"

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/interfaces/ApercuClipQOR.h"
#include "corvelle/affichage/ApercuClipAnim.h"
#include "client/interfaces/ecurie/TuileFamilier.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_ChampTexte.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/reseau/MsgNyx.h"
#include "corvelle/traduction/TradNyx.h"

namespace {

// For a name typed as two spaces, Rex and one space, debut is 2 and the last kept position is 4,
// so 4 - 2 + 1 = 3 characters remain: Rex.
std::string sansEspacesAutour(const std::string& texte) {
    constexpr const char* espaces = " \t\n\r\f\v";
    const auto debut = texte.find_first_not_of(espaces);
    // Blank or empty text must leave here, because substr throws when it starts at npos.
    if (debut == std::string::npos) return {};
    return texte.substr(debut, texte.find_last_not_of(espaces) - debut + 1);
}

}  // namespace

InterfaceEcurie::InterfaceEcurie() : I_Conteneur("colonne") {
    modeFenetre(TradNyx::trad("$ecurie"), [](I_Conteneur& fenetre) { fenetre.retirer(); });
    // Half-transparent black in place of the wood, inside the same frame,
    // whose inner edge needs the wood's padding to keep clear of the content.
    supprimerCSS("fond");
    afficherFondUni("#0000007F", "0.2em", 10);
    defCSS("padding", "12px");
    defLargeur("80%").defLargeurMin("38em").defLargeurMax("52em").defHauteur("22em");
    centrerAuto();
    auto ligne = nouvelleLigne();
    // The frame's inner edge lies over the padding: keep the content clear of it.
    ligne->etirer().defCSS("margin", "0.5em");
    creerColonneGauche(*ligne);
    creerColonneDroite(*ligne);
    // Must come last: it uses the name field and both buttons, which the two column methods
    // create.
    reinitialiserSelection();
}

void InterfaceEcurie::creerColonneGauche(I_Conteneur& ligne) {
    auto gauche = ligne.nouvelleColonne();
    gauche->defLargeur("40%").nePasEcraser();
    conteneurClip = gauche->nouvelleColonne();
    conteneurClip->afficherFondUni("#00000050");
    conteneurClip->justifierEnfants("center").alignementEnfants("center").etirer();
    ligneNom = gauche->nouvelleLigne();
    ligneNom->alignementEnfants("center");
    champNom = std::make_shared<I_ChampTexte>(TradNyx::trad("$texte.nom"));
    champNom->etirer();
    // The validation button shows once the player edits the name.
    champNom->defChangement([this](const std::string&) {
        // Runs at each edit, so the parent is compared first to add the button just once.
        if (boutonValidationNom->elementHTML->parent() != ligneNom->elementHTML.get()) ligneNom->ajouterElement(boutonValidationNom);
    });
    champNom->defActionEntree([this](const std::string&) { validerNom(); });
    ligneNom->ajouterElement(champNom);
    // Created but not placed: it joins the name row at the first edit and leaves it when the
    // selection is reset or the selected pet's new name arrives.
    boutonValidationNom = std::make_shared<I_Bouton>(TradNyx::trad("$bouton.valider"), [this](Evenement&) { validerNom(); });
    champDescription = gauche->nouvelleColonne();
    champDescription->afficherFondUni("#00000050").defHauteurMin("3em");
}

void InterfaceEcurie::creerColonneDroite(I_Conteneur& ligne) {
    auto droite = ligne.nouvelleColonne();
    droite->etirer();
    conteneurListeFamiliers = droite->nouvelleLigne();
    conteneurListeFamiliers->multiligne().espacement("0.2em");
    conteneurListeFamiliers->etirer();
    conteneurListeFamiliers->defCSS("align-content", "flex-start");
    boutonAppel = std::make_shared<I_Bouton>(TradNyx::trad("$ecurie.invoquerFamilier"), [this](Evenement&) { appel(); });
    droite->ajouterElement(boutonAppel);
}

void InterfaceEcurie::afficher(MsgNyx& msg) { afficher(DonneeEcurie::lire(msg)); }

void InterfaceEcurie::afficher(const DonneeEcurie& ecurie) {
    if (!instance) instance = std::make_shared<InterfaceEcurie>();
    // A new window is filled before it joins the page; one already on show is refilled in place.
    instance->remplir(ecurie);
    if (!estAffiche()) AccesJeuQOR::ajouterInterface(instance);
}

void InterfaceEcurie::changerNom(int identifiant, const std::string& nom) {
    if (instance) instance->nom(identifiant, nom);
}

void InterfaceEcurie::changerFamilierEnCours(int identifiant) {
    if (instance) instance->familierEnCours(identifiant);
}

bool InterfaceEcurie::estAffiche() { return instance && instance->estDansPage(); }

void InterfaceEcurie::fermer() {
    if (instance) instance->retirer();
}

void InterfaceEcurie::remplir(const DonneeEcurie& ecurie) {
    // Before the list is cleared, because the highlighted tile is looked up in it.
    reinitialiserSelection();
    listeFamiliers.clear();
    conteneurListeFamiliers->vider();
    for (std::size_t i = 0; i < ecurie.familiers.size(); ++i) {
        const auto& f = ecurie.familiers[i];
        // The position serves as the pet's identifier, here and in the requests sent back to the
        // server.
        const int id = int(i);
        // The tile keeps the identifier and no reference to its entry, since the map is emptied at
        // each new list.
        auto tuile = std::make_shared<TuileFamilier>(f.clip, [this, id] { selectionner(id); });
        listeFamiliers[id] = Familier{id, f.codeMonstre, f.nom, f.clip, tuile};
        conteneurListeFamiliers->ajouterElement(tuile);
    }
    // The pet that was out before this list is shown selected.
    if (listeFamiliers.contains(idFamilierEnCours)) selectionner(idFamilierEnCours);
    familierEnCours(ecurie.familierEnCours);
}

void InterfaceEcurie::reinitialiserSelection() {
    // Identifiers start at 0, so AUCUN finds no entry and the tile is left out of it.
    if (auto it = listeFamiliers.find(idFamilierSelectionne); it != listeFamiliers.end()) {
        it->second.tuile->surligner(false);
        // Cleared before majBoutonAppel, which reads it to choose the label.
        idFamilierSelectionne = AUCUN;
        majBoutonAppel();
    }
    idFamilierSelectionne = AUCUN;
    boutonAppel->desactiver();
    champNom->defTexte("");
    champNom->desactiver();
    boutonValidationNom->retirer();
    conteneurClip->vider();
}

// Clicking the selected tile again deselects it. With pet 3 selected, a click on 3 saves 3 in
// precedent, resets the selection and returns, leaving none. An identifier outside the list also
// ends with nothing selected.
void InterfaceEcurie::selectionner(int identifiant) {
    const int precedent = idFamilierSelectionne;
    reinitialiserSelection();
    const auto it = listeFamiliers.find(identifiant);
    if (identifiant == precedent || it == listeFamiliers.end()) return;
    Familier& f = it->second;
    f.tuile->surligner(true);
    // Set before majBoutonAppel, so that the label is chosen for this pet and not for an empty
    // selection.
    idFamilierSelectionne = identifiant;
    boutonAppel->desactiver(false);
    majBoutonAppel();
    champNom->defTexte(f.nom);
    champNom->desactiver(false);
    conteneurClip->ajouterElement(
        ApercuClipAnim::recupElementInterface(*ApercuClipQOR::creerClip(f.clip), TAILLE_APERCU, TAILLE_APERCU));
}

// The test against AUCUN matters when no pet is selected and none is out: the two values are then
// equal, and the button would offer to send a pet back.
bool InterfaceEcurie::selectionEstSortie() const {
    return idFamilierSelectionne != AUCUN && idFamilierSelectionne == idFamilierEnCours;
}

void InterfaceEcurie::majBoutonAppel() {
    boutonAppel->defTexte(TradNyx::trad(selectionEstSortie() ? "$ecurie.rappelerFamilier" : "$ecurie.invoquerFamilier"));
}

void InterfaceEcurie::appel() {
    if (idFamilierSelectionne == AUCUN) return;
    // Sending a pet back leaves the window open, and the label changes once the server reports it.
    // Calling one out closes the window straight away.
    if (selectionEstSortie()) {
        AccesJeuQOR::envoyer(ProtoQOR::rappelerFamilier());
        return;
    }
    AccesJeuQOR::envoyer(ProtoQOR::spawnerFamilier(idFamilierSelectionne));
    fermer();
}

void InterfaceEcurie::validerNom() {
    // With nothing selected the lookup fails and nothing is sent.
    const auto it = listeFamiliers.find(idFamilierSelectionne);
    if (it == listeFamiliers.end()) return;
    // The name changes when the server says so.
    const std::string nouveau = sansEspacesAutour(champNom->recupTexte());
    // Compared after trimming, so adding spaces around the current name sends no request.
    if (nouveau != it->second.nom) AccesJeuQOR::envoyer(ProtoQOR::changerNomFamilier(it->first, nouveau));
}

// Stores the name the server has accepted. The field is rewritten only when that pet is the
// selected one, so renaming another does not wipe what the player is typing.
void InterfaceEcurie::nom(int identifiant, const std::string& nom) {
    const auto it = listeFamiliers.find(identifiant);
    if (it == listeFamiliers.end()) return;
    it->second.nom = nom;
    if (identifiant != idFamilierSelectionne) return;
    champNom->defTexte(nom);
    boutonValidationNom->retirer();
}

void InterfaceEcurie::familierEnCours(int identifiant) {
    // An identifier outside the current list becomes AUCUN, so idFamilierEnCours never names a
    // missing pet after this call.
    const int nouveau = listeFamiliers.contains(identifiant) ? identifiant : AUCUN;
    if (nouveau == idFamilierEnCours) return;
    idFamilierEnCours = nouveau;
    // The selection has not moved, but whether the selected pet is the one out may have changed,
    // and with it the label.
    majBoutonAppel();
}
