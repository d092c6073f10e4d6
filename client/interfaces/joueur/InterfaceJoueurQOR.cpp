/*
 * Shows player profiles in a single window that is built once and refilled. The constructor lays
 * out the view, the equipment columns, the buttons and the information column without any player
 * data; afficher then hands a profile to remplir, which stores its flags and passes it to the
 * smaller filling methods. The click handlers read those stored flags when they run, so the same
 * handlers serve the own profile and another player's. The stored flags must therefore be set
 * before the methods that depend on them are called.
 */
#include "client/interfaces/joueur/InterfaceJoueurQOR.h"

#include <string>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/interfaces/ApercuClipQOR.h"
#include "client/interfaces/joueur/BoutonSlotEquipementQOR.h"
#include "client/interfaces/joueur/FicheJoueurQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/affichage/ClipAnim.h"
#include "corvelle/donnees/DonneeProfilJoueur.h"
#include "corvelle/interface/brindle/I_Bouton.h"
#include "corvelle/interface/brindle/I_BoutonEtat.h"
#include "corvelle/interface/brindle/I_Image.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/reseau/MsgNyx.h"
#include "corvelle/traduction/TradNyx.h"

using Slot = BoutonSlotEquipementQOR::Slot;

namespace {

// remplirEquipements walks these arrays in order, so their order is the order of the buttons on
// screen. Each slot listed gets a button, worn item or not.
constexpr Slot SLOTS_GAUCHE[] = {Slot::TETE, Slot::COU, Slot::CORPS, Slot::GANT, Slot::FOURRURE};
constexpr Slot SLOTS_DROITE[] = {Slot::COIFFURE, Slot::LUNETTE, Slot::BOUCHE, Slot::OREILLE, Slot::QUEUE};
constexpr Slot SLOTS_MAINS[] = {Slot::MAIN_DROITE, Slot::MAIN_GAUCHE};

std::shared_ptr<I_Image> icone(const std::string& gauche, const std::string& haut) {
    auto i = std::make_shared<I_Image>();
    // Absolute offsets count from the view, which creerVue makes the positioned parent with
    // position relative.
    i->defCSS({{"position", "absolute"}, {"left", gauche}, {"top", haut}});
    return i;
}

// Code 0 takes the icon away.
void montrerIcone(I_ImagePixi& vue, const std::shared_ptr<I_Image>& icone, int code) {
    if (code == 0) {
        icone->retirer();
        return;
    }
    icone->chargerImage(AccesJeuQOR::recupImageDistance("interface/metiers/icone-metier-" + std::to_string(code) + ".png"));
    // A refill finds the icon already in place when the previous profile had one too; only its
    // picture changes then.
    if (icone->elementHTML->parent() != vue.elementHTML.get()) vue.appendChild(icone);
}

}  // namespace

InterfaceJoueurQOR::InterfaceJoueurQOR() : I_Conteneur("colonne") {
    // Closing only takes the window off the page. The instance lives on, and the next afficher
    // refills it and puts it back.
    modeFenetre(TradNyx::trad(TITRE), [](I_Conteneur& fenetre) { fenetre.retirer(); });
    centrerAuto(0.5, 0.4);
    defLargeur(800).defLargeurMax("90%").defHauteurMax("calc(90vh - 30px)");
    auto corps = nouvelleLigne();
    corps->justifierEnfants("space-around").alignementEnfants("flex-start");
    auto gauche = corps->nouvelleColonne();
    auto haut = gauche->nouvelleLigne();
    colonneEquipementGauche = haut->nouvelleColonne();
    creerVue(*haut);
    colonneEquipementDroite = haut->nouvelleColonne();
    for (auto& c : {colonneEquipementGauche, colonneEquipementDroite}) c->espacement(1);
    creerBoutons(*gauche);
    fiche = std::make_shared<FicheJoueurQOR>();
    corps->ajouterElement(fiche);
}

void InterfaceJoueurQOR::creerVue(I_Conteneur& ligne) {
    vuePersonnage = std::make_shared<I_ImagePixi>(LARGEUR_VUE, HAUTEUR_VUE);
    vuePersonnage->defCSS({{"position", "relative"}, {"border-radius", "10px"}, {"background-color", "#00000050"},
                           {"background-size", "cover"}, {"background-repeat", "no-repeat"},
                           {"background-position", "center"}});
    vuePersonnage->nePasEcraser();
    // The callback belongs to the view's own loop, so it takes a plain pointer; a shared one would
    // have the view keep itself alive.
    vuePersonnage->ajouterBoucle([v = vuePersonnage.get()](const platform::FrameTicker&) { ApercuClipQOR::boucler(*v->scene); });
    boutonMaquillage = std::make_shared<I_BoutonEtat>(std::nullopt, [](bool coche) {
        AccesJeuQOR::envoyer(ProtoQOR::majMaquillage(coche));
    });
    boutonMaquillage->defCSS({{"position", "absolute"}, {"left", "0.5em"}, {"bottom", "0.5em"}});
    iconeMetierPrincipal = icone("-9px", "-7px");
    iconeMetierSecondaire = icone("31px", "-15px");
    iconeMetierSecondaire->defCSS("transform", "scale(0.75)");
    // The two profession icons are not added here: montrerIcone attaches them once a profile has a
    // code other than 0.
    vuePersonnage->appendChild(boutonMaquillage);
    ligne.ajouterElement(vuePersonnage);
}

void InterfaceJoueurQOR::creerBoutons(I_Conteneur& colonne) {
    auto bas = colonne.nouvelleLigne();
    bas->justifierEnfants("center").alignementEnfants("center");
    ligneMains = bas->nouvelleLigne();
    ligneMains->espacement(1);
    boutonTalents = std::make_shared<I_Bouton>();
    boutonInventaire = std::make_shared<I_Bouton>();
    // Both buttons share one picture and have no text yet, since remplirBoutons chooses the words
    // by whose profile is shown.
    for (const auto& b : {boutonTalents, boutonInventaire}) {
        b->ajouterIcone(std::make_shared<I_Image>(AccesJeuQOR::recupImageDistance("interface/talents.png")));
        b->defCSS("padding", "0 0.5em 0 0.3em");
        bas->ajouterElement(b);
    }
    boutonTalents->defClique([this](Evenement&) { cliqueBouton(true); });
    boutonInventaire->defClique([this](Evenement&) { cliqueBouton(false); });
}

void InterfaceJoueurQOR::afficher(MsgNyx& msg) { afficher(DonneeProfilJoueur::lire(msg)); }

void InterfaceJoueurQOR::afficher(const DonneeProfilJoueur& profil) {
    if (!instance) instance = std::make_shared<InterfaceJoueurQOR>();
    // The content is filled in before the window joins the page, so a first display does not begin
    // empty. A window already on the page is refilled where it stands and not added again.
    instance->remplir(profil);
    if (!estAffiche()) AccesJeuQOR::ajouterInterface(instance, 0);
}

void InterfaceJoueurQOR::changementTitre(int code) {
    if (estAffiche()) instance->fiche->changementTitre(code);
}

// The instance is tested first because nothing exists before the first afficher. changementTitre
// relies on this test to reach the instance.
bool InterfaceJoueurQOR::estAffiche() { return instance && instance->estDansPage(); }

void InterfaceJoueurQOR::fermer() {
    if (instance) instance->retirer();
}

void InterfaceJoueurQOR::remplir(const DonneeProfilJoueur& p) {
    vuePersonnage->creerAppPixi();
    // remplirEquipements adds a full set of buttons each time, so without this a second profile
    // would show them twice.
    for (auto& c : {colonneEquipementGauche, colonneEquipementDroite, ligneMains}) c->vider();
    // Stored before remplirBoutons and remplirEquipements, which read these members and not the
    // profile.
    localPlayer = p.localPlayer;
    modificationPossible = p.modificationPossible;
    playerId = p.playerId;
    defTitreFenetre(TradNyx::trad(TITRE));
    remplirBoutons();
    boutonMaquillage->defCSS("display", modificationPossible ? "flex" : "none");
    boutonMaquillage->cocher(p.maquillage);
    remplirPersonnage(p);
    // Without the clearing, a slot worn only in the previous profile would still show its item. If
    // the profile lists a slot twice, the later item wins.
    equipements.clear();
    for (const auto& [slot, item] : p.equipements) equipements.insert_or_assign(slot, item);
    peutChangerEquipements = p.peutChangerEquipements;
    remplirEquipements();
    remplirDecor(p);
    fiche->remplir(p);
}

void InterfaceJoueurQOR::remplirBoutons() {
    boutonTalents->defTexte(localPlayer ? TradNyx::trad("$talents") : "Trade");
    boutonInventaire->defTexte(localPlayer ? TradNyx::trad("$inventory") : "Add Friend");
    // Another player's buttons are always enabled, as a trade needs no right to modify. The own
    // ones are enabled only when modificationPossible is set.
    const bool actifs = !localPlayer || modificationPossible;
    boutonTalents->desactiver(!actifs);
    boutonInventaire->desactiver(!actifs);
}

// The talents argument matters only for the own profile. The modificationPossible test repeats the
// rule that remplirBoutons applies to the buttons, so a click without that right sends nothing.
void InterfaceJoueurQOR::cliqueBouton(bool talents) const {
    // No friend request exists: another player's second button asks for a trade too.
    if (!localPlayer) AccesJeuQOR::envoyer(ProtoQOR::sendTrade(playerId));
    else if (modificationPossible)
        AccesJeuQOR::envoyer(talents ? ProtoQOR::interfaceTalent() : ProtoQOR::interfaceInventory());
}

void InterfaceJoueurQOR::remplirPersonnage(const DonneeProfilJoueur& p) {
    clipPersonnage = ApercuClipQOR::creerClip(p.clip, "statique");
    clipPersonnage->defLook(std::make_shared<Look>(p.look));
    // Each hand may be empty, and an item may have no appearance; both are checked before the
    // weapon is added to the look.
    for (const auto* arme : {&p.armeDroite, &p.armeGauche})
        if (*arme && (*arme)->apparence) clipPersonnage->ajouterElementLook(*(*arme)->apparence);
    auto& scene = *vuePersonnage->scene;
    // The character goes to the front of the child list and the pet to its end, so the pet is
    // drawn over the character.
    scene.addChildAt(clipPersonnage, 0);
    // Alone, the character stands in the middle, at x 168.5 and y 260 in the 337 by 310 view.
    clipPersonnage->setPosition(LARGEUR_VUE / 2.f, HAUTEUR_VUE - 50.f);
    // Dropped before the early return, so that a profile without a pet does not keep the previous
    // one's clip.
    clipFamilier = nullptr;
    if (!p.familier) return;
    clipFamilier = ApercuClipQOR::creerClip(*p.familier, "statique");
    clipFamilier->setScale(1, 1);
    clipFamilier->setPosition(1.75f * LARGEUR_VUE / 5, HAUTEUR_VUE - 40.f);
    scene.addChild(clipFamilier);
    // With a pet the character moves right to make room: it stands at x 185.35, and the pet at x
    // 117.95, ten pixels lower.
    clipPersonnage->setPosition(2.75f * LARGEUR_VUE / 5, HAUTEUR_VUE - 50.f);
}

void InterfaceJoueurQOR::remplirEquipements() {
    // Both flags are needed. Otherwise clique stays an empty function, and the button is given no
    // action.
    const bool cliquable = modificationPossible && peutChangerEquipements;
    const auto ajouter = [&](I_Conteneur& ou, Slot slot) {
        const auto it = equipements.find(slot);
        std::function<void()> clique;
        if (cliquable) clique = [slot] { AccesJeuQOR::envoyer(ProtoQOR::demandeAffichageEquipements(slot)); };
        // An empty slot passes a null item. The pointer aims into equipements, whose entries stay
        // where they are until remplir clears the map, which it does after emptying the columns.
        ou.ajouterElement(std::make_shared<BoutonSlotEquipementQOR>(slot, it == equipements.end() ? nullptr : &it->second,
                                                                     std::move(clique)));
    };
    for (const Slot s : SLOTS_GAUCHE) ajouter(*colonneEquipementGauche, s);
    for (const Slot s : SLOTS_DROITE) ajouter(*colonneEquipementDroite, s);
    for (const Slot s : SLOTS_MAINS) ajouter(*ligneMains, s);
}

void InterfaceJoueurQOR::remplirDecor(const DonneeProfilJoueur& p) {
    const std::string fond = AccesJeuQOR::recupImageDistance("interface/profil/f" + std::to_string(p.fond) + ".png");
    vuePersonnage->defCSS("background-image", "url(\"" + fond + "\")");
    montrerIcone(*vuePersonnage, iconeMetierPrincipal, p.metierPrincipal);
    montrerIcone(*vuePersonnage, iconeMetierSecondaire, p.metierSecondaire);
}
