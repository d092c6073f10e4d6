#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>

#include "corvelle/clavier/ManetteVirtuelle.h"

class ChatNyx;
class Clavier;
class ContexteClavier;
class MsgNyx;
namespace platform {
class FrameTicker;
}
namespace platform::gfx {
class Container;
}
namespace platform::ui {
class Node;
}

// The game's input controller: the in-game keys, the four direction inputs
// (keyboard and gamepad) compiled into one of eight movement directions, sent
// to the server on every change, movement blocked by the server, world clicks
// and the touch thumb-stick. One instance (instance), made by the launcher at
// login; loop thread only.
class ClavierQOR {
public:
    using Position = std::pair<double, double>;

    // What the controller drives of the local player's mobile, which implements
    // it and hands itself over with defJoueur while it exists.
    class Joueur {
    public:
        virtual ~Joueur() = default;
        // Parrying, dead, or a weapon in either hand that forbids walking.
        virtual bool deplacementInterdit() const = 0;
        // Tells each held weapon of the movement (interruptible ones stop),
        // then walks that way: radians, 0 to the right, y downwards.
        virtual void deplacer(double angle) = 0;
        virtual void arreter() = 0;
        // The last position the server gave it, in world units.
        virtual Position positionServeur() const = 0;
        virtual bool enDeplacementOuProjection() const = 0;
        // The button of the weapon in that hand goes down or up; a press also
        // interrupts the other hand's weapon. Nothing when the hand is empty.
        virtual void boutonArme(bool mainDroite, bool appui) = 0;
    };

    struct Liens {
        Clavier& clavier;
        // Null: the game's connection (AccesJeuQOR::envoyer).
        std::function<void(const MsgNyx&)> envoyer = {};
        // The server position sent while there is no mobile to ask.
        std::function<Position()> positionServeur = {};
        // What the interface toggle hides with the overlay's interface layer.
        std::shared_ptr<platform::gfx::Container> coucheInterfacePixi = {};
        std::weak_ptr<ChatNyx> chat = {};
    };

    // Wire angle units in radians, as the protocol counts them.
    static constexpr double RADIANS_PAR_UNITE = 0.02617993;
    static inline ClavierQOR* instance = nullptr;

    // Registers the focus-loss action on the keyboard; no context yet.
    explicit ClavierQOR(Liens liens);
    ~ClavierQOR();
    ClavierQOR(const ClavierQOR&) = delete;
    ClavierQOR& operator=(const ClavierQOR&) = delete;

    // The in-game context, in front of the keyboard's stack.
    void ajouterContexteJeu();
    // The mobile to drive; null while there is none. It must outlive this or be unset.
    void defJoueur(Joueur* joueur) { joueur_ = joueur; }

    // The movement value of the held inputs, sent when it changed.
    void compilationDeplacementJoueurPrincipal();
    // From the server: movement stops while blocked.
    void bloquerDeplacement(bool oui);
    // A world click: left or right button, pressed or released.
    void cliqueMonde(bool gauche, bool appui);
    bool enDeplacementOuProjection() const { return joueur_ && joueur_->enDeplacementOuProjection(); }
    // A thumb-stick report: radians and force (0 stops).
    void compilationDeplacementManette(double angle, double force);
    // Hides or shows the game's interface again; hiding closes the statistics panel.
    void basculerInterface();

    // The touch build's thumb-stick, at the bottom left of the in-canvas
    // interface layer, stepped by the ticker (which must outlive this).
    void ajouterManetteVirtuelle(const ManetteVirtuelle::ChargeurTexture& charger, platform::FrameTicker& ticker,
                                 float hauteurLogique);
    ManetteVirtuelle* manetteVirtuelle() const { return manette_.get(); }

    // The movement value the held inputs and blocks give now.
    int vecteurDeplacement() const;

    bool droiteEnCours = false, gaucheEnCours = false, hautEnCours = false, basEnCours = false;
    bool deplacementBloque = false;
    int dernierVecteurDeplacement = -1;
    double dernierAngleManette = 0, derniereForceManette = 0;
    bool modeSansInterface = false;

private:
    void creerContexteJeu();
    void lierDirection(std::initializer_list<std::string_view> emplacements, bool ClavierQOR::*enCours);
    void relacherDirections();
    void perteFocus();
    void ouvrirChat();
    void envoyer(const MsgNyx& msg) const;
    void synchroniser(int angle) const;
    static void afficher(platform::ui::Node* noeud, bool oui);

    Liens liens_;
    Joueur* joueur_ = nullptr;
    std::shared_ptr<ContexteClavier> contexteJeu_;
    std::unique_ptr<ManetteVirtuelle> manette_;
    // The focus-loss action outlives this in the keyboard: it checks this first.
    std::shared_ptr<bool> vivant_ = std::make_shared<bool>(true);
};
