/*
 * Turns keys, gamepad, thumb-stick and world clicks into orders for the local player's mobile and
 * movement messages for the server. Direction handlers set one of four flags, then
 * compilationDeplacementJoueurPrincipal reads them through vecteurDeplacement and acts only on a
 * change. The thumb-stick has its own path, with its own last values, and both end in
 * synchroniser. The mobile is optional: without one, movement is still sent, with a position from
 * the links. The context is built on first use and has to leave the keyboard before the controller
 * goes.
 */
#include "client/_brlOdyssey/ClavierQOR.h"

#include <cmath>

#include "client/_brlOdyssey/AccesJeuQOR.h"
#include "client/_brlOdyssey/ParametresPageQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "corvelle/divers/Chips.h"
#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "platform/gfx/scene/Container.h"
#include "platform/ui/Node.h"

namespace {

constexpr int ARRET = RequetesDeplacementQOR::ANGLE_ARRET;

}  // namespace

ClavierQOR::ClavierQOR(Liens liens) : liens_(std::move(liens)) {
    instance = this;
    liens_.clavier.defPerteFocus([this, vivant = std::weak_ptr<bool>(vivant_)] {
        if (!vivant.expired()) perteFocus();
    });
}

ClavierQOR::~ClavierQOR() {
    // The context's handlers capture this as a plain pointer, so the keyboard must drop the
    // context before the controller is gone.
    if (contexteJeu_) liens_.clavier.supprimerContexte(*contexteJeu_);
    // The layer shares ownership of the stick's display, so destroying the stick alone would leave
    // its picture in the scene.
    if (manette_ && manette_->affichage()->parent()) manette_->affichage()->parent()->removeChild(*manette_->affichage());
    // Cleared only if it still points here, so a controller made since keeps its place.
    if (instance == this) instance = nullptr;
}

void ClavierQOR::ajouterContexteJeu() {
    // Built once and kept: a later call puts the same context back with its bindings.
    if (!contexteJeu_) creerContexteJeu();
    liens_.clavier.ajouterContexte(contexteJeu_);
}

// Directions go by physical location, so W, A, S, D sit the same on every layout.
void ClavierQOR::creerContexteJeu() {
    contexteJeu_ = std::make_shared<ContexteClavier>();
    ContexteClavier& c = *contexteJeu_;
    c.defAppuyerTouche("Enter", [this] { ouvrirChat(); });
    c.defAppuyerEmplacement("KeyP", [this] { basculerInterface(); }, false, true);
    c.defAppuyerEmplacement("KeyI", [] { Chips::afficher(!Chips::estAffiche); }, true);
    lierDirection({"KeyD", "ArrowRight", Clavier::GP_DPAD_RIGHT, Clavier::GP_LS_RIGHT}, &ClavierQOR::droiteEnCours);
    lierDirection({"KeyA", "ArrowLeft", Clavier::GP_DPAD_LEFT, Clavier::GP_LS_LEFT}, &ClavierQOR::gaucheEnCours);
    lierDirection({"KeyW", "ArrowUp", Clavier::GP_DPAD_UP, Clavier::GP_LS_UP}, &ClavierQOR::hautEnCours);
    lierDirection({"KeyS", "ArrowDown", Clavier::GP_DPAD_DOWN, Clavier::GP_LS_DOWN}, &ClavierQOR::basEnCours);
    // Read once, when the context is built: changing DEBUG afterwards neither adds nor removes the
    // key.
    if (ParametresPageQOR::DEBUG) {
        c.defAppuyerEmplacement("KeyX", [this] { envoyer(ProtoQOR::ouvertureEditeur()); });
        // "KeyZ" (administration window) and "KeyF" (emote window) join here with their windows.
    }
}

// The pointer to member lets one pair of handlers serve all four directions. Each handler writes
// its flag before compiling, because the compilation reads the flags.
void ClavierQOR::lierDirection(std::initializer_list<std::string_view> emplacements, bool ClavierQOR::*enCours) {
    contexteJeu_->defAppuyerEmplacement(emplacements, [this, enCours] {
        this->*enCours = true;
        compilationDeplacementJoueurPrincipal();
    });
    contexteJeu_->defRelacherEmplacement(emplacements, [this, enCours] {
        this->*enCours = false;
        compilationDeplacementJoueurPrincipal();
    });
}

// Clears the flags only; the caller must compile afterwards for the mobile and the server to learn
// of the stop.
void ClavierQOR::relacherDirections() { droiteEnCours = gaucheEnCours = hautEnCours = basEnCours = false; }

// The player stops before typing: the field takes the keys that would release the directions.
void ClavierQOR::ouvrirChat() {
    relacherDirections();
    compilationDeplacementJoueurPrincipal();
    if (auto chat = liens_.chat.lock()) chat->focusChat();
}

// A key or button let go while another window has the focus may never be reported here, so
// everything held is released now: first the directions, then the right and left hands' weapons.
void ClavierQOR::perteFocus() {
    relacherDirections();
    compilationDeplacementJoueurPrincipal();
    if (!joueur_) return;
    joueur_->boutonArme(true, false);
    joueur_->boutonArme(false, false);
}

// First match wins: with both, right beats left and up beats down.
int ClavierQOR::vecteurDeplacement() const {
    // A block wins over the inputs but leaves their flags alone, so a key still held counts again
    // once the block ends.
    if (deplacementBloque || (joueur_ && joueur_->deplacementInterdit())) return ARRET;
    const bool d = droiteEnCours, g = gaucheEnCours, h = hautEnCours, b = basEnCours;
    // Pairs come before single directions, or a diagonal would never be reached. Units grow
    // clockwise on screen, 240 to a full turn: 0 right, 60 down, 120 left, 180 up. Right and up
    // together give 210, halfway between 180 and 240.
    if (d && h) return 210;
    if (g && h) return 150;
    if (g && b) return 90;
    if (d && b) return 30;
    if (d) return 0;
    if (h) return 180;
    if (g) return 120;
    if (b) return 60;
    return ARRET;
}

void ClavierQOR::compilationDeplacementJoueurPrincipal() {
    const int valeur = vecteurDeplacement();
    // Key repeats, or a second input for a direction already held, give the same value and stop
    // here, so the server gets one message per change.
    if (valeur == dernierVecteurDeplacement) return;
    dernierVecteurDeplacement = valeur;
    if (joueur_) {
        if (valeur == ARRET) joueur_->arreter();
        else joueur_->deplacer(valeur * RADIANS_PAR_UNITE);
    }
    synchroniser(valeur);
}

void ClavierQOR::bloquerDeplacement(bool oui) {
    deplacementBloque = oui;
    // Compiled at once: blocking stops a walk in progress, and unblocking resumes it if a
    // direction is still held.
    compilationDeplacementJoueurPrincipal();
}

// The left button works the right hand. A pending skill placement of the skill
// bar takes a press first, once the bar exists.
void ClavierQOR::cliqueMonde(bool gauche, bool appui) {
    if (joueur_) joueur_->boutonArme(gauche, appui);
}

void ClavierQOR::compilationDeplacementManette(double angle, double force) {
    // An exact comparison is enough for the force because the stick's callback rounds it to one
    // decimal before calling.
    if (angle == dernierAngleManette && force == derniereForceManette) return;
    dernierAngleManette = angle;
    derniereForceManette = force;
    if (joueur_) {
        if (force != 0) joueur_->deplacer(angle);
        else joueur_->arreter();
    }
    // The mobile gets the full angle, the server whole units cut towards zero: 1.6 radians is 61.1
    // units, sent as 61.
    synchroniser(force == 0 ? ARRET : static_cast<int>(angle / RADIANS_PAR_UNITE));
}

void ClavierQOR::basculerInterface() {
    modeSansInterface = !modeSansInterface;
    const bool visible = !modeSansInterface;
    if (liens_.coucheInterfacePixi) liens_.coucheInterfacePixi->setVisible(visible);
    afficher(Brindle::coucheInterface, visible);
    if (auto chat = liens_.chat.lock()) afficher(chat->elementHTML.get(), visible);
    if (manette_) manette_->affichage()->setVisible(visible);
    // The skill bar and the world's name plates join here as they arrive.
    if (!visible) Chips::afficher(false);
}

// By visibility, not display, so that the element keeps its own layout mode.
void ClavierQOR::afficher(platform::ui::Node* noeud, bool oui) {
    if (noeud) noeud->setStyle("visibility", oui ? "" : "hidden");
}

void ClavierQOR::ajouterManetteVirtuelle(const ManetteVirtuelle::ChargeurTexture& charger,
                                         platform::FrameTicker& ticker, float hauteurLogique) {
    // A second call keeps the existing stick, so it is neither attached to the ticker nor added to
    // the layer twice.
    if (manette_) return;
    manette_ = std::make_unique<ManetteVirtuelle>(charger);
    manette_->placer(hauteurLogique);
    manette_->defRapport([this](double angle, double force) {
        // 0.44 becomes 0.4, and anything under 0.05 becomes 0, which counts as a stop.
        compilationDeplacementManette(angle, std::round(force * 10) / 10);
    });
    manette_->attacher(ticker);
    // The interface may already be hidden when the stick arrives, so it takes the current mode.
    manette_->affichage()->setVisible(!modeSansInterface);
    if (liens_.coucheInterfacePixi) liens_.coucheInterfacePixi->addChild(manette_->affichage());
}

void ClavierQOR::envoyer(const MsgNyx& msg) const {
    if (liens_.envoyer) liens_.envoyer(msg);
    else AccesJeuQOR::envoyer(msg);
}

void ClavierQOR::synchroniser(int angle) const {
    // The pair starts at 0, 0, which is sent when there is neither a mobile nor a position link.
    // The mobile's own position comes first when there is one.
    Position p;
    if (joueur_) p = joueur_->positionServeur();
    else if (liens_.positionServeur) p = liens_.positionServeur();
    envoyer(ProtoQOR::synchroJoueur(p.first, p.second, angle));
}
