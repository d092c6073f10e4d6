/*
 * Builds the profile's information column once, as label and value lines in a fixed order, then
 * rewrites the values for each profile and hides the lines that have nothing to show. The title
 * line holds one of two widgets, a plain text or a selector, and remplirTitres swaps them. A
 * choice made in the selector sends a request, whereas selections made by the code pass false so
 * that nothing goes back to the server.
 */
#include "client/interfaces/joueur/FicheJoueurQOR.h"

#include <chrono>
#include <cstdio>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/divers/Couleur.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_BoutonChoixMultiples.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/traduction/TradNyx.h"

namespace {

constexpr std::uint32_t VERT = 0x7BBD40;

void montrer(I_Element& e, bool oui) { e.defCSS("display", oui ? "flex" : "none"); }

std::string nomTitre(int code) { return TradNyx::trad("$titre." + std::to_string(code)); }

}  // namespace

FicheJoueurQOR::FicheJoueurQOR() : I_Conteneur("colonne") {
    afficherFondUni("#00000050");
    defLargeur("100%").defLargeurMin("10em").etirer();
    auto entete = ajouterLigne("");
    entete.ligne->defHauteur("3.5em").alignementEnfants("baseline");
    nom = entete.valeur;
    nom->defTaille("1.5em").defCouleur(0xF79337).defPolice("police-nom,Verdana");
    tag = std::make_shared<I_Texte>();
    tag->defTaille("0.8em").defCouleur(0x7a6644);
    entete.ligne->ajouterElement(tag);
    date = ajouterLigne("$texte.dateInscription", VERT);
    genre = ajouterLigne("$texte.genre");
    tribu = ajouterLigne("$texte.tribu", 0xBABD2F);
    niveau = ajouterLigne("$profil.niveau", VERT);
    familiers = ajouterLigne("$profil.familiers", VERT);
    creerTitre();
}

// Lines appear in the order of the calls. An empty libelle, as for the name line, leaves the label
// blank.
FicheJoueurQOR::Ligne FicheJoueurQOR::ajouterLigne(const std::string& libelle, std::uint32_t couleurValeur) {
    Ligne l{I_Conteneur::nouvelleLigne(), std::make_shared<I_Texte>(), std::make_shared<I_Texte>()};
    // The date, gender and tribe labels are followed by a colon; the level and pet count labels carry theirs.
    const bool deuxPoints = libelle.starts_with("$texte.");
    if (!libelle.empty()) l.libelle->defTexte(TradNyx::trad(libelle) + (deuxPoints ? ": " : ""));
    // 0 is the default argument and means no colour of its own, so black cannot be asked for this
    // way.
    if (couleurValeur) l.valeur->defCouleur(couleurValeur);
    l.ligne->ajouterElement(l.libelle, l.valeur);
    return l;
}

void FicheJoueurQOR::creerTitre() {
    ligneTitre = I_Conteneur::nouvelleLigne();
    ligneTitre->modeLigne(true, true).defLargeur("100%").defCSS("margin-top", "auto");
    libelleTitre = std::make_shared<I_Texte>(TradNyx::trad("$profil.titreEnCours"));
    libelleTitre->defCSS({{"margin", "0.2em 0.2em 0.2em 0"}, {"line-height", "1.5em"}});
    texteTitre = std::make_shared<I_Texte>();
    texteTitre->defCouleur(Couleur::BLEU).etirer();
    selecteurTitre = std::make_shared<I_BoutonChoixMultiples>();
    selecteurTitre->etirer();
    selecteurTitre->defChangement([](const ValeurOption& v) {
        if (v.nombre) AccesJeuQOR::envoyer(ProtoQOR::changerTitre(int(*v.nombre)));
    });
    // The selector stays outside at first, so selecteurVisible is false until a profile that may
    // be changed is filled in.
    ligneTitre->ajouterElement(libelleTitre, texteTitre);
}

void FicheJoueurQOR::remplir(const DonneeProfilJoueur& p) {
    nom->defTexte(ModuleNyx::nomSansTag(p.nom));
    const bool aTag = p.nom.find('#') != std::string::npos;
    // Written even without a '#', so that the tag of an earlier profile is cleared.
    tag->defTexte(aTag ? "#" + ModuleNyx::nomUniquementTag(p.nom) : "");
    date.valeur->defTexte(formaterDate(p.dateInscription));
    remplirGenre(p.genre);
    tribu.valeur->defTexte(p.tribu);
    montrer(*tribu.ligne, !p.tribu.empty());
    niveau.valeur->defTexte(std::to_string(p.niveau));
    familiers.valeur->defTexte(std::to_string(p.nombreFamiliers));
    remplirTitres(p);
}

void FicheJoueurQOR::remplirGenre(int code) {
    // Codes other than 1 and 2 hide the line; its old value stays in it, out of sight.
    montrer(*genre.ligne, code == 1 || code == 2);
    if (code == 1) genre.valeur->defTexte(TradNyx::trad("$texte.fille")).defCouleur(0xFEB1FC);
    else if (code == 2) genre.valeur->defTexte(TradNyx::trad("$texte.garcon")).defCouleur(0x98E2EB);
}

void FicheJoueurQOR::remplirTitres(const DonneeProfilJoueur& p) {
    // The selector is kept from profile to profile, so its options must be emptied or they would
    // pile up. Both widgets come out before one goes back in, which keeps the line to a single
    // one.
    selecteurTitre->vider();
    selecteurTitre->retirer();
    texteTitre->retirer();
    if (!p.modificationPossible) {
        texteTitre->defTexte(nomTitre(p.titreEnCours));
        ligneTitre->ajouterElement(texteTitre);
        return;
    }
    selecteurTitre->ajouterOption(nomTitre(0), 0);
    for (const int code : p.titres) selecteurTitre->ajouterOption(nomTitre(code), code);
    selecteurTitre->selectionnerParValeur(p.titreEnCours, false);
    ligneTitre->ajouterElement(selecteurTitre);
}

void FicheJoueurQOR::changementTitre(int code) {
    if (selecteurVisible()) selecteurTitre->selectionnerParValeur(code, false);
}

// Tests the parent and not the page: the selector counts as visible while it hangs in the title
// line, even if the window is closed.
bool FicheJoueurQOR::selecteurVisible() const { return selecteurTitre->elementHTML->parent() == ligneTitre->elementHTML.get(); }

std::string FicheJoueurQOR::formaterDate(std::int32_t secondes) {
    using namespace std::chrono;
    // floor rounds towards the past, so -1 gives 31/12/1969 and 86400 gives 02/01/1970. A 32-bit
    // count stays between 1901 and 2038, so the text has ten characters and fits the buffer.
    const year_month_day jour{floor<days>(sys_seconds{seconds{secondes}})};
    char texte[16];
    std::snprintf(texte, sizeof texte, "%02u/%02u/%04d", unsigned(jour.day()), unsigned(jour.month()), int(jour.year()));
    return texte;
}
