/*
 * Takes the loading screen through its life on a clock moved by hand: shown, given steps, emptied,
 * faded out and removed. Queueing a step shows the screen if needed; steps then run one at a time,
 * stepped once per frame, until their estTermine is set. When the queue is empty the screen fades
 * out by itself if both the step and the launcher allow it, and otherwise waits. The screen is a
 * static instance, so several tests drop it between cases to start from a new one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EcranChargementFixture.h"
#include "client/interfaces/chargement/ModuleChargementMondeQOR.h"
#include "corvelle/interface/brindle/I_Image.h"

namespace {

using platform::ui::EventType;

// A step that records what the screen did to it and what the screen showed when it started.
struct EtapeTest : ModuleChargementQOR {
    // finAuto is the step's own wish: false keeps the screen up after the step until the player
    // presses something.
    explicit EtapeTest(bool auto_ = true) { finAuto = auto_; }
    void depart() override {
        ++departs;
        texteAuDepart = InterfaceChargementQOR::instance->texte()->recupTexte();
        secondaireAuDepart = InterfaceChargementQOR::instance->texteSecondaire()->recupTexte();
    }
    // Keeps the time of every frame received, so tests can both count the frames and compare the
    // clock passed on.
    void boucle(std::int64_t temps) override { boucles.push_back(temps); }
    void fin() override { ++fins; }

    int departs = 0, fins = 0;
    std::vector<std::int64_t> boucles;
    // The marker differs from an empty text, so a step that never started cannot pass for one that
    // found the texts emptied.
    std::string texteAuDepart = "<not started>", secondaireAuDepart = "<not started>";
};

class InterfaceChargementTest : public EcranChargementFixture {
protected:
    bool attache() { return InterfaceChargementQOR::estAffiche(); }
    // Frames until the screen has left the page (at most n); how many it took.
    int imagesJusquaFermeture(int n = 200, std::int64_t ms = 16) {
        for (int i = 1; i <= n; ++i) {
            image(ms);
            if (!attache()) return i;
        }
        // Still on the page after n frames. Callers test for a result above 0, since a closure is
        // counted from 1.
        return -1;
    }
};

TEST_F(InterfaceChargementTest, LooksAndSitsAboveTheInterfaceLayer) {
    InterfaceChargementQOR::afficher();
    ASSERT_TRUE(attache());
    auto& n = *ecran().elementHTML;
    EXPECT_EQ(n.parent(), &racine());
    for (const auto& [propriete, valeur] : std::vector<std::pair<std::string, std::string>>{
             {"z-index", "100"}, {"position", "absolute"}, {"left", "0"}, {"top", "0"}, {"width", "100%"},
             {"height", "100%"}, {"background-color", "#111111"}, {"justify-content", "center"}}) {
        SCOPED_TRACE(propriete);
        EXPECT_EQ(styleDe(n, propriete), valeur);
    }
    // Box sizes are only valid after a layout pass.
    doc.update();
    EXPECT_EQ(n.box().width, doc.root().box().width);
    EXPECT_EQ(n.box().height, doc.root().box().height);
    const auto& logo = ecran().logo()->elementHTML->box();
    EXPECT_EQ(logo.width, 1127.f) << "the logo stops growing at 1127 px";
    EXPECT_EQ(logo.pageX, (doc.root().box().width - 1127) / 2) << "and stays centred";
    // The line is reached through the logo's parent, as its first child.
    const auto& ligne = ecran().logo()->elementHTML->parent()->children().front()->box();
    EXPECT_EQ(ligne.width, doc.root().box().width) << "the green lines span the window";
    EXPECT_EQ(ligne.height, 2.f);

    InterfaceChargementQOR::defTexte("Loading...");
    InterfaceChargementQOR::defTexteSecondaire("a.png");
    // The main text gets the gear in front, while the secondary one is shown as given.
    EXPECT_EQ(texte(), "⚙️ Loading...");
    EXPECT_EQ(texteSecondaire(), "a.png");
    EXPECT_EQ(styleDe(*ecran().texte()->elementHTML, "color"), "#7BBD40");
    EXPECT_EQ(styleDe(*ecran().texteSecondaire()->elementHTML, "color"), "#488FBD");
}

TEST_F(InterfaceChargementTest, QueuedStepShowsTheScreenAndWaitsItsTurn) {
    auto a = std::make_shared<EtapeTest>(), b = std::make_shared<EtapeTest>();
    InterfaceChargementQOR::ajouterModule(a);
    EXPECT_TRUE(attache()) << "a step queued on a hidden screen shows it";
    EXPECT_EQ(a->departs, 1) << "no step was running: it starts at once";
    EXPECT_EQ(a->interface, &ecran());

    InterfaceChargementQOR::ajouterModule(b);
    // Filled on purpose, so that the emptying before b starts can be seen.
    InterfaceChargementQOR::defTexte("a's text");
    InterfaceChargementQOR::defTexteSecondaire("a's file");
    image();
    EXPECT_EQ(b->departs, 0) << "waits while a runs";
    EXPECT_EQ(a->boucles, std::vector<std::int64_t>{temps});
    EXPECT_EQ(InterfaceChargementQOR::recupModule<EtapeTest>(), a) << "the first of its kind";
    EXPECT_EQ(InterfaceChargementQOR::recupModule<ModuleChargementMondeQOR>(), nullptr);

    // The change is spread over frames: in the next one a is stepped a last time, ended and taken
    // off the queue, and by the one after b has started. That is why a counts two steps in all.
    a->estTermine = true;
    image();
    EXPECT_EQ(a->fins, 1);
    EXPECT_EQ(ecran().listeModule().size(), 1u);
    image();
    EXPECT_EQ(b->departs, 1);
    EXPECT_EQ(b->texteAuDepart, "") << "both texts emptied before a step starts";
    EXPECT_EQ(b->secondaireAuDepart, "");
    EXPECT_EQ(a->boucles.size(), 2u) << "a finished step is stepped no more";
    // a has left the queue, so the first step of this type is now b.
    EXPECT_EQ(InterfaceChargementQOR::recupModule<EtapeTest>(), b);
}

TEST_F(InterfaceChargementTest, WorldStepWaitsForTheWorld) {
    auto monde = std::make_shared<ModuleChargementMondeQOR>();
    InterfaceChargementQOR::ajouterModule(monde);
    EXPECT_EQ(texte(), "⚙️ Loading...");
    // 600 frames of 16 ms, or 9.6 seconds, without the world step being finished.
    images(600);
    EXPECT_TRUE(attache()) << "the screen never times out";
    InterfaceChargementQOR::recupModule<ModuleChargementMondeQOR>()->estTermine = true;
    EXPECT_GT(imagesJusquaFermeture(), 0);
}

// The queue empties; whether the screen leaves by itself depends on both switches.
TEST_F(InterfaceChargementTest, ClosesByItselfOnlyWithBothSwitchesOn) {
    struct Cas {
        const char* nom;
        bool finAutoEtape, peutFinirAuto, ferme;
        const char* texteAttente;
    };
    // Only a step that wants a click brings up the prompt; when the launcher holds the screen it
    // stays up without text. The text of the closing case is not compared.
    for (const Cas& c : {Cas{"both on", true, true, true, ""},
                         Cas{"launcher holds it", true, false, false, ""},
                         Cas{"step wants a click", false, true, false, "⚙️ Click to continue"}}) {
        SCOPED_TRACE(c.nom);
        // Set while no screen is up; it must still hold once the queued step shows one.
        InterfaceChargementQOR::defPeutFinirAuto(c.peutFinirAuto);
        auto etape = std::make_shared<EtapeTest>(c.finAutoEtape);
        InterfaceChargementQOR::ajouterModule(etape);
        InterfaceChargementQOR::defTexteSecondaire("last file");
        etape->estTermine = true;
        image();
        // The helper runs up to 200 frames, far more than the 46 that a fade takes at 16 ms, so a
        // screen still there is really waiting.
        EXPECT_EQ(imagesJusquaFermeture() > 0, c.ferme);
        if (!c.ferme) {
            EXPECT_EQ(texte(), c.texteAttente);
            EXPECT_FALSE(ecran().fermetureEnCours());
        }
        EXPECT_EQ(texteSecondaire(), "");
        // Two of the cases leave a waiting screen, which would otherwise be reused by the next.
        InterfaceChargementQOR::instance.reset();
    }
}

TEST_F(InterfaceChargementTest, LauncherReleasingTheSecondSwitchClosesTheWaitingScreen) {
    InterfaceChargementQOR::defPeutFinirAuto(false);
    int fins = 0;
    InterfaceChargementQOR::finChargement([&] { ++fins; });
    InterfaceChargementQOR::ajouterModule(std::make_shared<EtapeTest>());
    InterfaceChargementQOR::recupModule<EtapeTest>()->estTermine = true;
    images(30);
    ASSERT_TRUE(attache());
    EXPECT_EQ(fins, 0);
    // The field is set with no other call: the waiting screen reads it again at each frame and
    // starts closing by itself.
    InterfaceChargementQOR::instance->peutFinirAuto = true;
    EXPECT_GT(imagesJusquaFermeture(), 0);
    EXPECT_EQ(fins, 1);
}

TEST_F(InterfaceChargementTest, PressOrKeyClosesOnlyOnceTheQueueIsEmpty) {
    for (EventType type : {EventType::PointerDown, EventType::KeyDown}) {
        SCOPED_TRACE(platform::ui::eventName(type));
        auto etape = std::make_shared<EtapeTest>(false);
        InterfaceChargementQOR::ajouterModule(etape);
        int fins = 0;
        InterfaceChargementQOR::finChargement([&] { ++fins; });
        // The cursor already invites a press while the step runs, yet the press sent below must
        // have no effect until the queue is empty.
        EXPECT_EQ(styleDe(*ecran().elementHTML, "cursor"), "pointer");
        // Keys reach the root when nothing has the focus; presses land on the screen's text.
        platform::ui::Node& cible = type == EventType::KeyDown ? racine() : *ecran().texte()->elementHTML;
        envoyer(cible, type);
        image();
        EXPECT_FALSE(ecran().fermetureEnCours()) << "a step is still running";

        etape->estTermine = true;
        image();
        EXPECT_EQ(texte(), "⚙️ Click to continue");
        // Takes effect at once, with no frame in between: the fade begins, the end callback runs
        // and the prompt is cleared. The callback thus comes before the fade and not after it.
        envoyer(cible, type);
        EXPECT_TRUE(ecran().fermetureEnCours());
        EXPECT_EQ(fins, 1);
        EXPECT_EQ(texte(), "");
        // A second press lands while the screen is still fading.
        envoyer(cible, type);
        EXPECT_EQ(fins, 1) << "the end callback runs once";
        EXPECT_GT(imagesJusquaFermeture(), 0);
        InterfaceChargementQOR::instance.reset();
    }
}

TEST_F(InterfaceChargementTest, FinChargementWithoutCallbackClosesAtOnce) {
    InterfaceChargementQOR::afficher();
    // With an empty function there is no fade: the screen is gone before any frame.
    InterfaceChargementQOR::finChargement({});
    EXPECT_FALSE(attache());
}

// Opacity loses a tenth of itself per sixtieth of a second, whatever the frame length;
// the screen leaves once it is at 0.01 or less.
TEST_F(InterfaceChargementTest, ClosingFadeFollowsTheClock) {
    struct Cas {
        std::int64_t ms;
        int images;
    };
    // At 16 ms each frame keeps 1 - 0.1 * 16 / 16.6666 = 0.904 of the opacity, and 0.904 to the
    // power 46 is the first below 0.01. At 50 ms it keeps 0.7, which takes 13 frames. At 2000 ms
    // the factor would be negative, so one frame ends it.
    for (const Cas c : {Cas{16, 46}, Cas{50, 13}, Cas{2000, 1}}) {
        SCOPED_TRACE(c.ms);
        std::vector<bool> transitions;
        InterfaceChargementQOR::afficherTransitionMonde = [&](bool fondu) { transitions.push_back(fondu); };
        InterfaceChargementQOR::afficher();
        EXPECT_EQ(transitions, std::vector<bool>{false}) << "the world's cover goes on as the screen shows";
        // No step is queued, so the first frame already starts the closing and applies the first
        // loss of opacity.
        image(c.ms);
        EXPECT_TRUE(ecran().fermetureEnCours());
        EXPECT_EQ(transitions, (std::vector<bool>{false, true})) << "and fades as it closes";
        if (c.images > 1) {
            EXPECT_NEAR(ecran().alphaFermeture(), 1 - 0.1 * c.ms / 16.6666, 1e-6);
            EXPECT_EQ(styleDe(*ecran().elementHTML, "opacity"), Brindle::nombreCSS(ecran().alphaFermeture()));
            // With the frame before and the one after, this makes c.images frames: the screen must
            // still be there on the last but one.
            images(c.images - 2, c.ms);
            EXPECT_TRUE(attache());
            image(c.ms);
        }
        EXPECT_FALSE(attache());
        // The listener outlasts the screen by one frame and is removed at the next tick.
        EXPECT_EQ(ticker.listenerCount(), 1u);
        image(c.ms);
        EXPECT_EQ(ticker.listenerCount(), 0u) << "the frame loop ends once the screen is gone";
    }
}

TEST_F(InterfaceChargementTest, ShowingAgainReinitialises) {
    InterfaceChargementQOR::afficher();
    // Shown twice in a row to check that no second frame loop is added.
    InterfaceChargementQOR::afficher();
    image();
    ASSERT_TRUE(ecran().fermetureEnCours());
    images(5);
    // Arms the press and key handlers during the fade; the showing that follows must remove them
    // along with the opacity and the closing state.
    InterfaceChargementQOR::finChargement([] {});
    InterfaceChargementQOR::afficher();
    EXPECT_FALSE(ecran().fermetureEnCours());
    EXPECT_EQ(ecran().alphaFermeture(), 1);
    EXPECT_EQ(styleDe(*ecran().elementHTML, "opacity"), "1");
    EXPECT_EQ(styleDe(*ecran().elementHTML, "cursor"), "default");
    EXPECT_EQ(ticker.listenerCount(), 1u) << "one frame loop however often it is shown";
    // Keeps the empty screen from closing by itself, so that a closure after the key could only
    // come from a handler left behind.
    InterfaceChargementQOR::defPeutFinirAuto(false);
    images(3);
    envoyer(racine(), EventType::KeyDown);
    EXPECT_FALSE(ecran().fermetureEnCours()) << "showing removes the armed handlers";
}

TEST_F(InterfaceChargementTest, SwitchesTickersWithoutLosingTheLoop) {
    // Without a ticker the screen can be shown and its step started, but no frame reaches it.
    InterfaceChargementQOR::defTicker(nullptr);
    auto etape = std::make_shared<EtapeTest>();
    InterfaceChargementQOR::ajouterModule(etape);
    InterfaceChargementQOR::defTicker(&ticker);
    image();
    EXPECT_EQ(etape->boucles.size(), 1u) << "a ticker given after showing runs the screen";

    platform::FrameTicker autre;
    InterfaceChargementQOR::defTicker(&autre);
    EXPECT_EQ(ticker.listenerCount(), 0u) << "the old ticker is let go at once";
    // Advances the same clock as image() does, so time stays continuous across the two tickers.
    autre.tick(temps += 16);
    EXPECT_EQ(etape->boucles.size(), 2u);
    // autre is local to this test, so the screen must stop listening to it before it is destroyed.
    InterfaceChargementQOR::defTicker(nullptr);
    EXPECT_EQ(autre.listenerCount(), 0u);
}

TEST_F(InterfaceChargementTest, StepQueuedDuringTheFadeRunsOnAFreshScreen) {
    InterfaceChargementQOR::afficher();
    images(3);
    ASSERT_TRUE(ecran().fermetureEnCours());
    auto etape = std::make_shared<EtapeTest>();
    // Queueing during the fade cancels it and starts the step at once.
    InterfaceChargementQOR::ajouterModule(etape);
    EXPECT_FALSE(ecran().fermetureEnCours());
    EXPECT_EQ(etape->departs, 1);
    // More than twice the length of a fade at this rate: had the old closing gone on, the screen
    // would be gone. Each frame must also reach the step.
    images(100);
    EXPECT_TRUE(attache()) << "the step is not done";
    EXPECT_EQ(etape->boucles.size(), 100u);
}

TEST_F(InterfaceChargementTest, ClickStepQueuedOnAHiddenScreenKeepsItsWish) {
    auto etape = std::make_shared<EtapeTest>(false);
    InterfaceChargementQOR::ajouterModule(etape);
    // The step's refusal to close by itself must survive the showing that queueing it sets off.
    EXPECT_FALSE(ecran().finAuto());
    etape->estTermine = true;
    images(60);
    EXPECT_TRUE(attache());
    EXPECT_EQ(texte(), "⚙️ Click to continue");
}

TEST_F(InterfaceChargementTest, EndCallbackMayShowTheScreenAgain) {
    int fins = 0;
    // Called as the closing begins, so the new step is queued from inside that closing. The screen
    // must come out of it freshly shown, and the callback must not run again.
    InterfaceChargementQOR::finChargement([&] {
        ++fins;
        InterfaceChargementQOR::ajouterModule(std::make_shared<ModuleChargementMondeQOR>());
    });
    InterfaceChargementQOR::afficher();
    images(100);
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(attache());
    EXPECT_FALSE(ecran().fermetureEnCours());
    EXPECT_EQ(texte(), "⚙️ Loading...");
}

}  // namespace
