// The game's input controller driven through a real keyboard: the movement
// angle it sends, blocks, focus loss, the gamepad and thumb-stick, the in-game keys.
#include "client/_brlOdyssey/ClavierQOR.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "BrindleFixture.h"
#include "client/_brlOdyssey/ParametresPageQOR.h"
#include "client/reseau/ProtoQOR.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/divers/Chips.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Gamepads.h"
#include "platform/gfx/scene/Container.h"
#include "platform/ui/Node.h"

namespace {

using platform::KeyEvent;
// The angle byte that means stop. Directions count 240 steps to a turn, 1.5 degrees each: 0 is
// right, 60 down, 120 left, 180 up.
constexpr int ARRET = 255;

// The local player's mobile as the controller sees it, writing down what it is told.
struct JoueurEssai : ClavierQOR::Joueur {
    bool deplacementInterdit() const override { return interdit; }
    void deplacer(double angle) override {
        char texte[32];
        std::snprintf(texte, sizeof texte, "deplacer %.4f;", angle);
        journal += texte;
    }
    void arreter() override { journal += "arreter;"; }
    // Differs from the launcher's 12.5, -3.25 given to the controller below, so the bytes sent
    // show which of the two positions was used.
    ClavierQOR::Position positionServeur() const override { return {-7.5, 1e6}; }
    bool enDeplacementOuProjection() const override { return true; }
    void boutonArme(bool mainDroite, bool appui) override {
        journal += std::string("arme ") + (mainDroite ? "droite " : "gauche ") + (appui ? "bas;" : "haut;");
    }
    bool interdit = false;
    // Each call appends one piece ending in a semicolon, so a single comparison checks the calls,
    // their arguments and their order.
    std::string journal;
};

// A headless page whose interface layer holds the chat; what the controller
// sends is kept as bytes, its position is the launcher's last server position.
class ClavierQORTest : public BrindleFixture {
protected:
    // The layer has to be in the services before the scope is replaced, and the game context is
    // added last, before a test sends its first key.
    ClavierQORTest() {
        racine().appendChild(couche);
        auto services = servicesPage();
        services.overlay.layer = couche.get();
        remplacerPortee(std::move(services));
        couche->appendChild(chat->elementHTML);
        Chips::estAffiche = false;
        controleur.ajouterContexteJeu();
    }
    ~ClavierQORTest() override {
        // The panel and the debug flag are static and outlive the fixture, so they are put back
        // for the next test.
        Chips::afficher(false, false);
        Chips::instance = nullptr;
        ParametresPageQOR::DEBUG = false;
    }

    bool touche(std::string code, bool down, bool shift = false, bool ctrl = false) {
        KeyEvent e;
        // Letter codes give a lower-case key, \"KeyD\" becoming \"d\"; others such as \"Enter\"
        // serve as both key and code. The key is worked out first because the code is moved away
        // on the next line.
        e.key = code.starts_with("Key") ? std::string(1, char(code[3] + ('a' - 'A'))) : code;
        e.code = std::move(code);
        e.down = down;
        e.shift = shift;
        e.ctrl = ctrl;
        return clavier.evenementTouche(e);
    }
    void appui(const std::string& code) { touche(code, true); }
    void relache(const std::string& code) { touche(code, false); }
    // The angle bytes of the movement requests sent since the last call.
    std::vector<int> angles() {
        std::vector<int> out;
        for (const auto& m : envois) {
            // Eleven bytes: two of message number, high byte first, two four-byte floats for the
            // position, and the angle last.
            EXPECT_EQ(m.size(), 11u);
            EXPECT_EQ((m.at(0) << 8) | m.at(1), ProtoQOR::S_SYNCHRO_JOUEUR);
            out.push_back(m.back());
        }
        // Emptied on each call, so a test compares just what was sent since its previous look.
        envois.clear();
        return out;
    }

    ModuleNyx module{{.boucle = boucle}, "brl-odyssey", "1.2.1", "127.0.0.1", 1};
    std::shared_ptr<ChatNyx> chat = std::make_shared<ChatNyx>(module, 300, 200);
    std::shared_ptr<platform::ui::Node> couche = platform::ui::Node::create("div");
    std::shared_ptr<platform::gfx::Container> couchePixi = platform::gfx::Container::create();
    Clavier clavier;
    platform::FrameTicker ticker;  // the thumb-stick's
    std::vector<std::vector<std::uint8_t>> envois;
    // Declared after the keyboard, layer, chat and message list it uses, so it is built after them
    // and destroyed before them.
    ClavierQOR controleur{{.clavier = clavier,
                           .envoyer = [this](const MsgNyx& m) {
                               envois.emplace_back(m.octets().begin(), m.octets().end());
                           },
                           .positionServeur = [] { return ClavierQOR::Position(12.5, -3.25); },
                           .coucheInterfacePixi = couchePixi,
                           .chat = chat}};
};

// The table holds all 16 combinations of four keys. Where several diagonals are possible, up-right
// wins, then up-left, then down-left: right, left and down together give 90, not 30.
TEST_F(ClavierQORTest, EveryCombinationOfHeldDirectionsGivesItsAngle) {
    struct Cas {
        bool droite, gauche, haut, bas;
        int angle;
    };
    // Right beats left and up beats down, but a diagonal beats both.
    const Cas cas[] = {
        {0, 0, 0, 0, ARRET}, {1, 0, 0, 0, 0},   {0, 1, 0, 0, 120}, {0, 0, 1, 0, 180},
        {0, 0, 0, 1, 60},    {1, 0, 1, 0, 210}, {0, 1, 1, 0, 150}, {0, 1, 0, 1, 90},
        {1, 0, 0, 1, 30},    {1, 1, 0, 0, 0},   {0, 0, 1, 1, 180}, {1, 1, 1, 0, 210},
        {1, 1, 0, 1, 90},    {1, 0, 1, 1, 210}, {0, 1, 1, 1, 150}, {1, 1, 1, 1, 210},
    };
    // Each case by the letters, then by the arrows.
    static const char* const lettres[] = {"KeyD", "KeyA", "KeyW", "KeyS"};
    static const char* const fleches[] = {"ArrowRight", "ArrowLeft", "ArrowUp", "ArrowDown"};
    for (const char* const* noms : {lettres, fleches}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(testing::Message() << noms[0] << " " << c.droite << c.gauche << c.haut << c.bas);
            const bool tenu[] = {c.droite, c.gauche, c.haut, c.bas};
            // Keys go down one at a time, so a diagonal also sends the angles on the way to it:
            // right then up gives 0, then 210. That is why only the last angle is compared.
            for (int i = 0; i < 4; ++i)
                if (tenu[i]) appui(noms[i]);
            EXPECT_EQ(controleur.vecteurDeplacement(), c.angle);
            const auto envoyes = angles();
            if (c.angle != ARRET) {
                ASSERT_FALSE(envoyes.empty());
                EXPECT_EQ(envoyes.back(), c.angle);
            }
            // All four are let go, held or not. Once the last held one is up, the final angle sent
            // must be the stop.
            for (int i = 0; i < 4; ++i) relache(noms[i]);
            if (c.angle != ARRET) EXPECT_EQ(angles().back(), ARRET);
        }
    }
}

TEST_F(ClavierQORTest, OnlyAChangeOfDirectionIsSentWithTheServerPosition) {
    appui("KeyD");
    ASSERT_EQ(envois.size(), 1u);
    // 12.5 and -3.25 as big-endian floats, then the angle.
    EXPECT_EQ(envois[0], (std::vector<std::uint8_t>{0x90, 0x01, 0x41, 0x48, 0, 0, 0xC0, 0x50, 0, 0, 0}));
    envois.clear();

    // A repeat is still reported as handled, yet it sends nothing because the direction is
    // unchanged.
    KeyEvent repetition{.key = "d", .code = "KeyD", .down = true, .repeat = true};
    EXPECT_TRUE(clavier.evenementTouche(repetition));
    EXPECT_TRUE(clavier.evenementTouche(repetition));
    appui("ArrowRight");  // already right: the same angle
    EXPECT_TRUE(angles().empty());

    // ArrowRight is still down here, yet letting go of KeyD is expected to leave up alone, 180.
    // The letter and the arrow share one held state per direction; they are not counted
    // separately.
    appui("KeyW");
    relache("KeyD");
    relache("KeyW");
    EXPECT_EQ(angles(), (std::vector<int>{210, 180, ARRET}));
}

TEST_F(ClavierQORTest, TheServersBlockStopsThePlayerUntilItIsLifted) {
    appui("KeyD");
    // The first block sends the stop and the second adds nothing. Keys are still followed while
    // blocked, so lifting it sends 180: up was pressed and right let go in the meantime.
    controleur.bloquerDeplacement(true);
    controleur.bloquerDeplacement(true);
    appui("KeyW");  // held meanwhile, taken up when freed
    relache("KeyD");
    EXPECT_EQ(angles(), (std::vector<int>{0, ARRET}));
    controleur.bloquerDeplacement(false);
    EXPECT_EQ(angles(), (std::vector<int>{180}));
}

TEST_F(ClavierQORTest, LosingTheFocusStopsThePlayerAndReleasesBothWeapons) {
    JoueurEssai joueur;
    // The controller keeps a pointer to this local object, so the test takes it back with nullptr
    // before the object goes away.
    controleur.defJoueur(&joueur);
    appui("KeyD");
    appui("KeyS");
    joueur.journal.clear();
    // Losing the focus clears the held directions itself: the releases may come late or go to
    // another window.
    EXPECT_TRUE(clavier.evenementFocus({.gained = false}));
    EXPECT_EQ(joueur.journal, "arreter;arme droite haut;arme gauche haut;");
    EXPECT_EQ(angles(), (std::vector<int>{0, 30, ARRET}));
    // The keys' own releases, which come after, change nothing.
    relache("KeyD");
    relache("KeyS");
    EXPECT_TRUE(angles().empty());
    controleur.defJoueur(nullptr);
}

TEST_F(ClavierQORTest, TheMobileWalksInRadiansUnlessItForbidsIt) {
    JoueurEssai joueur;
    controleur.defJoueur(&joueur);
    appui("KeyA");
    appui("KeyW");
    // The mobile gets radians where the server gets steps: 120 * 2 pi / 240 = 3.1416 for left,
    // then 150 gives 3.9270 for up-left.
    EXPECT_EQ(joueur.journal, "deplacer 3.1416;deplacer 3.9270;");
    ASSERT_EQ(envois.size(), 2u);
    // Its own server position replaces the launcher's: -7.5, then 1e6.
    EXPECT_EQ(std::vector<std::uint8_t>(envois[0].begin() + 2, envois[0].end() - 1),
              (std::vector<std::uint8_t>{0xC0, 0xF0, 0, 0, 0x49, 0x74, 0x24, 0}));
    relache("KeyA");
    relache("KeyW");
    // Drops the messages of the two releases so that the next check starts from an empty list.
    angles();

    // Parrying: the first press stops it once, later ones send nothing new.
    joueur.interdit = true;
    joueur.journal.clear();
    appui("KeyD");
    relache("KeyD");
    appui("KeyS");
    // The stop was already the last direction sent when the keys above were let go, so these
    // presses bring neither a message nor a call to the mobile.
    EXPECT_TRUE(angles().empty());
    EXPECT_EQ(joueur.journal, "");
    joueur.interdit = false;
    // The controller isn't told when the mobile allows walking again, so the direction is worked
    // out anew by hand. KeyS is still held, hence 60.
    controleur.compilationDeplacementJoueurPrincipal();
    EXPECT_EQ(angles(), (std::vector<int>{60}));

    // World clicks: the left button works the right hand.
    joueur.journal.clear();
    controleur.cliqueMonde(true, true);
    controleur.cliqueMonde(false, false);
    EXPECT_EQ(joueur.journal, "arme droite bas;arme gauche haut;");
    // The answer is the mobile's own, true here; with no mobile it is false.
    EXPECT_TRUE(controleur.enDeplacementOuProjection());
    controleur.defJoueur(nullptr);
    EXPECT_FALSE(controleur.enDeplacementOuProjection());
    controleur.cliqueMonde(true, true);  // empty hands: nothing to work
}

TEST_F(ClavierQORTest, GamepadDirectionsMoveLikeTheKeys) {
    using platform::GamepadAxis;
    using platform::GamepadButton;
    platform::GamepadState pad;
    pad.id = 1;
    // Hands over the pad's whole state as it stands at that moment; presses and releases come from
    // comparing it with the poll before.
    const auto poll = [&] { clavier.traiterManettes(std::span(&pad, 1)); };

    pad.pressed[std::size_t(GamepadButton::DpadRight)] = true;
    poll();
    pad.axes[std::size_t(GamepadAxis::LeftY)] = -0.3f;  // inside the dead zone
    poll();
    pad.axes[std::size_t(GamepadAxis::LeftY)] = -0.31f;
    poll();
    pad.pressed[std::size_t(GamepadButton::DpadRight)] = false;
    poll();
    pad.axes[std::size_t(GamepadAxis::LeftX)] = -1;
    poll();
    pad.axes = {};
    poll();  // up goes first, then left
    // The six polls give 0, nothing, 210, 180, 150, and then two angles at once: the centred stick
    // lets go of up, leaving left at 120, then of left, which stops.
    EXPECT_EQ(angles(), (std::vector<int>{0, 210, 180, 150, 120, ARRET}));
}

TEST_F(ClavierQORTest, EnterStopsThePlayerAndTypingInTheChatMovesNothing) {
    appui("KeyD");
    touche("Enter", true);
    EXPECT_TRUE(chat->champEntree->champ->state() & platform::ui::Node::kFocus);
    relache("KeyD");
    // Enter itself sent the stop, so letting go of KeyD afterwards adds no second one.
    EXPECT_EQ(angles(), (std::vector<int>{0, ARRET}));

    // From here the keyboard is told that a text field has the focus, so a movement key counts as
    // typing.
    clavier.defChampFocus([] { return Clavier::ChampFocus::Texte; });
    appui("KeyW");
    EXPECT_TRUE(angles().empty());
}

TEST_F(ClavierQORTest, ShiftPHidesTheInterfaceAndClosesTheStatisticsPanel) {
    touche("KeyI", true, false, true);
    EXPECT_TRUE(Chips::estAffiche) << "Ctrl+I";
    touche("KeyI", false);
    touche("KeyI", true);
    EXPECT_TRUE(Chips::estAffiche) << "I alone does nothing";
    touche("KeyI", false);

    touche("KeyP", true);
    touche("KeyP", false);
    EXPECT_FALSE(controleur.modeSansInterface) << "P alone does nothing";
    touche("KeyP", true, true);
    touche("KeyP", false);
    EXPECT_TRUE(controleur.modeSansInterface);
    EXPECT_FALSE(couchePixi->visible());
    // The drawn layer is hidden by its flag, the page's nodes by their visibility style, which
    // leaves their display style alone.
    EXPECT_EQ(styleDe(*couche, "visibility"), "hidden");
    EXPECT_EQ(styleDe(*chat->elementHTML, "visibility"), "hidden");
    EXPECT_FALSE(Chips::estAffiche);

    touche("KeyP", true, true);
    EXPECT_FALSE(controleur.modeSansInterface);
    EXPECT_TRUE(couchePixi->visible());
    // Showing again removes the style altogether; it isn't set to visible.
    EXPECT_EQ(styleDe(*couche, "visibility"), "<none>");
    EXPECT_EQ(styleDe(*chat->elementHTML, "display"), "flex") << "its own layout is kept";
    EXPECT_FALSE(Chips::estAffiche) << "showing again leaves the panel closed";

    touche("KeyI", true, false, true);  // Ctrl+I still opens it
    EXPECT_TRUE(Chips::estAffiche);
    EXPECT_TRUE(angles().empty());
}

TEST_F(ClavierQORTest, TheEditorKeyWorksOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        ParametresPageQOR::DEBUG = debug;
        Clavier autre;
        // A fresh keyboard and controller for each pass, made after the flag is set. This
        // controller gets no position, layer or chat, and the editor key must work without them.
        ClavierQOR jeu{{.clavier = autre, .envoyer = [this](const MsgNyx& m) {
                            envois.emplace_back(m.octets().begin(), m.octets().end());
                        }}};
        jeu.ajouterContexteJeu();
        EXPECT_EQ(autre.evenementTouche({.key = "x", .code = "KeyX", .down = true}), debug);
        // In debug mode the request is a bare two-byte message number with nothing after it.
        const std::vector<std::vector<std::uint8_t>> attendu =
            debug ? std::vector<std::vector<std::uint8_t>>{{0x98, 0x01}} : std::vector<std::vector<std::uint8_t>>{};
        EXPECT_EQ(envois, attendu);
        envois.clear();
    }
}

TEST_F(ClavierQORTest, TheThumbStickSendsItsAngleWhileHeldAndStopsWhenLetGo) {
    controleur.ajouterManetteVirtuelle([](std::string_view) { return platform::gfx::Texture{}; }, ticker, 720);
    ManetteVirtuelle& manette = *controleur.manetteVirtuelle();
    EXPECT_EQ(manette.affichage()->parent(), couchePixi.get());
    std::int64_t temps = 0;
    const auto doigt = [&](platform::TouchPhase phase, float dx, float dy) {
        // dx and dy are measured from the stick's centre. A frame 16 ms later follows each touch,
        // so its effect is sent before the next one.
        manette.toucher({.id = 1, .x = 140 + dx, .y = 580 + dy, .phase = phase});
        ticker.tick(temps += 16);
    };
    ticker.tick(temps);
    doigt(platform::TouchPhase::Down, 0, -100);  // straight up: -60 on 8 bits
    doigt(platform::TouchPhase::Move, 0, -100);
    doigt(platform::TouchPhase::Move, -100, 0);
    doigt(platform::TouchPhase::Up, -100, 0);
    doigt(platform::TouchPhase::Move, 0, 0);
    // Up is -90 degrees, or -60 steps, sent as 256 - 60 = 196 where the keys send 180 for the same
    // direction. Left is 120. The repeated position and the move after letting go send nothing.
    EXPECT_EQ(angles(), (std::vector<int>{196, 120, ARRET}));

    touche("KeyP", true, true);
    EXPECT_FALSE(manette.affichage()->visible());
}

TEST_F(ClavierQORTest, StickReportsAreSentOnChangeOnly) {
    const double pi = std::numbers::pi;
    controleur.compilationDeplacementManette(0, 0);  // as it starts
    controleur.compilationDeplacementManette(pi / 4, 0.5);
    controleur.compilationDeplacementManette(pi / 4, 0.5);
    controleur.compilationDeplacementManette(pi / 4, 1);
    controleur.compilationDeplacementManette(pi / 4, 0);
    // 45 degrees is 30 steps. A change of either angle or strength counts, so going from 0.5 to 1
    // sends 30 again, while the exact repeat doesn't. Strength 0 is the stop.
    EXPECT_EQ(angles(), (std::vector<int>{30, 30, ARRET}));
}

}  // namespace
