/*
 * Exercises the statistics panel: showing and hiding it, the sliding lists behind its bars and
 * curves, the pixels it draws and its subscription to a server's figures. Samples enter through
 * static calls that reach the single Chips::instance, while the ticker, moved by hand, sets the
 * pace of frames and seconds. The last tests put a connection in front of those calls, with
 * hand-built messages, then a scripted peer, then a local server. Since instance and estAffiche
 * are static, SetUp() clears them before each test.
 */
#include "corvelle/divers/Chips.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "BrindleFixture.h"
#include "ClientJeu.h"
#include "corvelle/interface/brindle/I_ImagePixi.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "platform/app/Window.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ImageStore.h"
#include "support/LogCapture.h"
#include "support/ServerProcess.h"
#include "support/ScriptedPeer.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// The panel on a headless page whose views draw offscreen; the frame ticker is
// the panel's clock and moves only when the test says.
class ChipsTest : public BrindleFixture {
protected:
    static void SetUpTestSuite() {
        // SDL chooses its video driver when video starts, so the variable has to be set before the
        // window opens.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::Window::Options options;
        options.width = options.height = 64;
        options.visible = false;
        options.vsync = false;
        // Kept open to the end: closing unloads the GL driver before the leak checker runs.
        fenetre = platform::Window::open(options).release();
    }
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running without a window or a
        // renderer.
        ASSERT_TRUE(fenetre);
        rendu = platform::gfx::Renderer::create({64, 64, 0x000000});
        ASSERT_TRUE(rendu);
        remplacerPortee(servicesChips());
        Chips::instance = nullptr;
        Chips::estAffiche = false;
    }
    void TearDown() override {
        // The panel is let go before the scope whose services it was shown with.
        Chips::instance = nullptr;
        portee.reset();
    }
    // Passes the addresses of the fixture's own ticker and image store, which must stay alive as
    // long as the scope that uses them.
    ServiceSet servicesChips() {
        auto services = servicesPage();
        services.ticker = &ticker;
        services.overlay.controls.images = &magasin;
        return services;
    }

    // temps carries on from call to call, so the panel's clock does not go back: in a new test
    // images(3, 16) ticks at 1016, 1032 and 1048.
    void images(int nombre, int intervalle) {
        for (int i = 0; i < nombre; ++i) ticker.tick(temps += intervalle);
    }
    Chips& chips() { return *Chips::instance; }
    // A blank sample bears the name "-". A new panel holds 25 of them, and each real sample pushes
    // one out.
    int echantillonsVides() const {
        int n = 0;
        for (std::size_t i = 0; i < Chips::NB_VALEURS_SERVEUR; ++i) n += Chips::instance->listeValeurServeur[i].nom == "-";
        return n;
    }
    // Frames run without drawing, which is slow under the sanitizers; the view's
    // scene is drawn when the test looks at it, into a target of the view's size.
    platform::gfx::Image dessin() {
        auto cible = platform::gfx::RenderTexture::create(Chips::LARGEUR, Chips::HAUTEUR);
        rendu->render(*chips().vue->scene, *cible);
        return rendu->readPixels(*cible);
    }
    static Pixel pixel(const platform::gfx::Image& image, int x, int y) {
        const std::uint32_t p = image.pixel(x, y);
        return {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    Pixel pixel(int x, int y) { return pixel(dessin(), x, y); }
    // The first row of column x, among rows [y0, y1], drawn opaque in 0xRRGGBB.
    static std::optional<int> ligneDeCouleur(const platform::gfx::Image& image, int x, int y0, int y1,
                                             std::uint32_t rgb) {
        // Adds full alpha to the colour before comparing, so 0x4AFFB6 has to appear as 0x4AFFB6FF
        // and a see-through pixel does not count.
        for (int y = y0; y <= y1; ++y)
            if (image.pixel(x, y) == (rgb << 8 | 0xFF)) return y;
        return std::nullopt;
    }

    static inline platform::Window* fenetre = nullptr;
    std::unique_ptr<platform::gfx::Renderer> rendu;
    platform::FrameTicker ticker;
    platform::ui::ImageStore magasin;
    std::int64_t temps = 1000;
};

TEST_F(ChipsTest, HidingBeforeAnyShowingCreatesNothing) {
    // The second argument says whether to tell the server; false keeps the connection out of the
    // test.
    Chips::afficher(false, false);
    EXPECT_FALSE(Chips::instance);
    Chips::valeurServeur("boucle", "", 0xFF0000, 500, 0);  // no panel: dropped quietly
    Chips::valeurCourbe("cpu", 0xFF0000, 5);
    EXPECT_FALSE(Chips::instance);
}

TEST_F(ChipsTest, ShowingPlacesThePanelAboveThePageAndHidingDetachesIt) {
    Chips::afficher();
    ASSERT_TRUE(Chips::instance);
    EXPECT_TRUE(Chips::estAffiche);
    EXPECT_EQ(chips().elementHTML->parent(), &racine());
    EXPECT_EQ(styleDe(*chips().elementHTML, "position"), "absolute");
    EXPECT_EQ(styleDe(*chips().elementHTML, "left"), "10px");
    EXPECT_EQ(styleDe(*chips().elementHTML, "top"), "10px");
    EXPECT_EQ(styleDe(*chips().elementHTML, "z-index"), "10000");
    EXPECT_EQ(chips().vue->largeurImage, Chips::LARGEUR);
    EXPECT_EQ(chips().vue->hauteurImage, Chips::HAUTEUR);

    Chips::afficher(false);
    EXPECT_FALSE(Chips::estAffiche);
    EXPECT_FALSE(chips().estDansPage());
    // The view gets two frames after the hiding before its renderer is expected to be gone.
    images(2, 16);
    EXPECT_FALSE(chips().vue->appPixi) << "the hidden view lets its renderer go";

    // Shown again: a fresh view that draws again.
    Chips::afficher();
    Chips::valeurServeur("boucle", "", 0x0000FF, 40, 0);
    images(2, 16);
    // The newest sample sits at place 24 and bars are 4 px wide, so x = 98 falls inside its bar. A
    // value of 40 makes it run from y = 16 to 56, which includes row 30.
    const Pixel p = pixel(4 * 24 + 2, 30);
    EXPECT_GT(p[2], 150);
    EXPECT_LT(p[0], 40);
}

TEST_F(ChipsTest, SilentServerGetsOneEmptySamplePerSecond) {
    Chips::afficher(true, false);
    images(1, 20);
    // Fills the 25 places with real samples, so that any blank counted later was added by the
    // panel itself.
    for (int i = 0; i < 25; ++i) Chips::valeurServeur("boucle", "", 0x00FF00, 10, 0);
    ASSERT_EQ(echantillonsVides(), 0);

    images(500, 20);  // ten seconds at 50 frames a second
    EXPECT_EQ(chips().ipsEnCours, 50);
    // The first second still heard the server; each later one adds a blank at the end.
    EXPECT_EQ(echantillonsVides(), 9);
    // Nine blanks pushed in at the end fill places 16 to 24, which leaves 15 as the last real
    // sample.
    EXPECT_EQ(chips().listeValeurServeur[24].nom, "-");
    EXPECT_EQ(chips().listeValeurServeur[24].valeur, 0);
    EXPECT_EQ(chips().listeValeurServeur[15].nom, "boucle");

    // A sample every half second keeps blanks out.
    for (int s = 0; s < 6; ++s) {
        Chips::valeurServeur("boucle", "", 0x00FF00, 10, 0);
        images(25, 20);
    }
    EXPECT_EQ(echantillonsVides(), 9);
    EXPECT_EQ(chips().listeValeurServeur[24].nom, "boucle");
    // The six new samples take places 19 to 24 and push the nine blanks down to 10 to 18.
    EXPECT_EQ(chips().listeValeurServeur[18].nom, "-");
}

TEST_F(ChipsTest, HiddenPanelIgnoresSamplesAndListsKeepTheirLatestValues) {
    Chips::afficher(true, false);
    Chips::afficher(false, false);
    Chips::valeurServeur("cache", "", 0xFF0000, 30, 0);
    // Still 25 blanks: the sample sent while the panel was hidden was dropped, not kept for later.
    EXPECT_EQ(echantillonsVides(), 25);

    Chips::afficher(true, false);
    for (int i = 1; i <= 30; ++i) Chips::valeurServeur("s" + std::to_string(i), "", 0xFF0000, i, 0);
    ASSERT_EQ(chips().listeValeurServeur.size(), 25u);
    // Thirty samples for 25 places drop the oldest five, s1 to s5.
    EXPECT_EQ(chips().listeValeurServeur[0].nom, "s6");
    EXPECT_EQ(chips().listeValeurServeur[24].nom, "s30");

    for (int i = 0; i < 130; ++i) Chips::valeurCourbe("cpu", 0x123456, i);
    const Chips::Courbe& cpu = chips().indexCourbe.at("cpu");
    EXPECT_EQ(cpu.couleur, 0x123456u);
    ASSERT_EQ(cpu.valeurs.size(), 100u);
    // A curve keeps 100 points, oldest first, so of 0 to 129 the values 30 to 129 remain.
    EXPECT_EQ(cpu.valeurs[0], 30);
    EXPECT_EQ(cpu.valeurs[99], 129);

    images(130, 16);
    // Frame durations are held to 100 entries in the same way, with the newest last.
    EXPECT_EQ(chips().listeValeurIPS.size(), 100u);
    EXPECT_EQ(chips().listeValeurIPS[99], 16);
}

TEST_F(ChipsTest, SlowServerTimingsAreLogged) {
    LogCapture log;
    Chips::afficher(true, false);
    Chips::valeurServeur("rapide", "monde", 0xFF0000, 100, 90);
    Chips::valeurServeur("boucle", "", 0xFF0000, 101, 0);
    Chips::valeurServeur("boucle", "monde", 0xFF0000, 150, 120);
    // Exactly 100 ms is not logged while 101 is. The second line appears when the sample names a
    // place, as monde does here with its own 120 ms.
    EXPECT_EQ(log.messages(), (std::vector<std::string>{"[boucle] 101 ms", "[boucle] 150 ms\n\tmonde : 120 ms"}));
}

TEST_F(ChipsTest, FrameRateColourThresholds) {
    struct Cas {
        int ips;
        std::uint32_t couleur;
    };
    // The cases stand on both sides of each threshold: 55 is the lowest rate of the first colour
    // and 30 the lowest of the second.
    for (const Cas& c : {Cas{60, 0x4AFFB6}, Cas{55, 0x4AFFB6}, Cas{54, 0xFF9C34}, Cas{30, 0xFF9C34},
                         Cas{29, 0xFF3C3C}, Cas{0, 0xFF3C3C}}) {
        SCOPED_TRACE(c.ips);
        EXPECT_EQ(Chips::couleurIPS(c.ips), c.couleur);
    }
}

// The frame-duration line is drawn at y = duration, in the colour of the rate
// measured over the last second.
TEST_F(ChipsTest, FrameLineIsDrawnInTheFrameRateColour) {
    struct Cas {
        int intervalle;
        std::uint32_t couleur;
    };
    // The intervals give about 62, 40 and 20 frames a second, one rate for each colour.
    for (const Cas& c : {Cas{16, 0x4AFFB6}, Cas{25, 0xFF9C34}, Cas{50, 0xFF3C3C}}) {
        SCOPED_TRACE(c.intervalle);
        // A new panel for each case, or durations left by the previous one would still be in the
        // line.
        Chips::instance = nullptr;
        Chips::afficher(true, false);
        // Runs close to three seconds whatever the interval, 187 frames of 16 ms or 60 of 50 ms,
        // so that full seconds have been measured.
        images(3000 / c.intervalle, c.intervalle);
        const platform::gfx::Image image = dessin();
        EXPECT_TRUE(ligneDeCouleur(image, 40, c.intervalle - 1, c.intervalle + 1, c.couleur).has_value());
        // Searches from four rows under the line down to the bottom, to show that nothing else
        // there has its colour.
        EXPECT_FALSE(ligneDeCouleur(image, 40, c.intervalle + 4, Chips::HAUTEUR - 1, c.couleur).has_value());
        // The rate's digits, written from (2, 2) in the same colour.
        bool chiffres = false;
        for (int x = 2; x < 16; ++x) chiffres |= ligneDeCouleur(image, x, 2, 12, c.couleur).has_value();
        EXPECT_TRUE(chiffres);
    }
}

TEST_F(ChipsTest, ServerBarsAndCurvesAreDrawnInTheirColours) {
    Chips::afficher(true, false);
    // Exactly 25 samples fill the list, so sample i sits at place i and its bar starts at x = 4 *
    // i. Two have a value of 100 and the others 0, which leaves two visible bars.
    for (int i = 0; i < 25; ++i) {
        const bool rouge = i == 3, vert = i == 20;
        Chips::valeurServeur("b", "", rouge ? 0xFF0000 : 0x00FF00, rouge || vert ? 100 : 0, 0);
    }
    // A hundred equal points make a flat curve, so column 50 must meet it at row 300, give or take
    // the rows searched below.
    for (int i = 0; i < 100; ++i) Chips::valeurCourbe("reseau", 0x0000FF, 300);
    images(1, 16);

    const platform::gfx::Image image = dessin();
    // Bars: 4 px wide from y = 16 down by their value, slightly see-through.
    const Pixel rouge = pixel(image, 4 * 3 + 1, 80);
    EXPECT_GT(rouge[0], 150);
    EXPECT_LT(rouge[1], 40);
    // The bar's alpha is 0xBB, 187 of 255, with a little room for rounding.
    EXPECT_NEAR(rouge[3], 0xBB, 3);
    const Pixel vert = pixel(image, 4 * 20 + 2, 60);
    EXPECT_GT(vert[1], 150);
    EXPECT_LT(vert[0], 40);
    // A bar of value 100 ends at 16 + 100 = 116, so row 120 is already past it.
    EXPECT_EQ(pixel(image, 4 * 3 + 1, 120)[3], 0) << "below the bar's end";
    EXPECT_EQ(pixel(image, 4 * 10 + 1, 80)[3], 0) << "an empty sample draws nothing";
    EXPECT_EQ(pixel(image, 4 * 3 + 1, 14)[3], 0) << "above the bars' top";

    EXPECT_TRUE(ligneDeCouleur(image, 50, 298, 301, 0x0000FF).has_value()) << "the curve at its value";
}

// The connection's callbacks for the server's figures, wired as the game wires them.
class ModuleStatistiques : public ModuleNyx {
public:
    using ModuleNyx::ModuleNyx;
    void statistiqueServeur(const StatistiqueServeur& s) override { Chips::valeurServeur(s); }
    void pointCourbeStatistique(const std::string& nom, std::int32_t couleur, std::int32_t valeur) override {
        // The colour arrives as a signed 32-bit number; the cast keeps its bits for the panel,
        // which holds it unsigned.
        Chips::valeurCourbe(nom, static_cast<std::uint32_t>(couleur), valeur);
    }
};

std::vector<std::uint8_t> octets(const MsgNyx& m) { return {m.octets().begin(), m.octets().end()}; }

TEST_F(ChipsTest, ServerMessagesFeedThePanel) {
    // connexion() is not called, so the address serves no purpose here: the messages go straight
    // into receptionDonnees().
    ModuleStatistiques module({.boucle = boucle}, "brl-odyssey", "1.2.1", "127.0.0.1:1", 4001);
    Chips::afficher(true, false);
    MsgNyx stat = MsgNyx::nv(0xFFC1);
    // The fields have no labels in the message, so their order matters: name, place, colour,
    // value, then a second value. A swap would show in the checks on v below.
    stat.eChaine("boucle").eChaine("monde").e32(0x00AA00).e32(42).e32(7);
    module.receptionDonnees(octets(stat));
    MsgNyx point = MsgNyx::nv(0xFFC2);
    point.eChaine("joueurs").e32(0xFFFF00).e32(12);
    module.receptionDonnees(octets(point));

    const Chips::ValeurServeur& v = chips().listeValeurServeur[24];
    EXPECT_EQ(v.nom, "boucle");
    EXPECT_EQ(v.emplacement, "monde");
    EXPECT_EQ(v.couleur, 0x00AA00u);
    EXPECT_EQ(v.valeur, 42);
    const Chips::Courbe& joueurs = chips().indexCourbe.at("joueurs");
    EXPECT_EQ(joueurs.couleur, 0xFFFF00u);
    ASSERT_EQ(joueurs.valeurs.size(), 1u);
    EXPECT_EQ(joueurs.valeurs[0], 12);
}

// Subscription goes to a real connection, seen from the peer's side.
TEST_F(ChipsTest, SubscribesOnlyWhenAskedAndConnected) {
    ScriptedPeer pair;
    ModuleNyx module({.boucle = boucle}, "brl-odyssey", "1.2.1", pair.address(), 4001);
    Chips::afficher(true, true);  // not connected yet: nothing to send
    module.connexion();
    // Gives the peer up to five seconds to receive a frame. The condition passed to runUntil()
    // stays false, so each turn lets the event loop work for 10 ms before the peer is asked again;
    // an empty result means that nothing came.
    auto trame = [&]() -> std::optional<ScriptedPeer::Frame> {
        std::optional<ScriptedPeer::Frame> f;
        for (int t = 0; t < 5000 && !f; t += 10) {
            boucle.runUntil([] { return false; }, 10);
            f = pair.poll();
        }
        return f;
    };
    // The handshake has to be taken off first, or the next trame() would return it in place of the
    // subscription.
    ASSERT_TRUE(trame().has_value());  // handshake
    ASSERT_TRUE(module.estConnecte());

    // These three calls pass false for the server, so the next frame the peer sees should come
    // from the afficher(true, true) after them.
    Chips::afficher(false, false);
    Chips::afficher(true, false);
    Chips::afficher(false, false);
    Chips::afficher(true, true);
    const auto abonnement = trame();
    ASSERT_TRUE(abonnement.has_value());
    // Length, sequence, code 0xFFC1, then the boolean: the hidings before sent nothing.
    ASSERT_EQ(abonnement->size(), 5u);
    // The code is sent high byte first, in bytes 2 and 3 of the frame.
    EXPECT_EQ((*abonnement)[2], 0xFF);
    EXPECT_EQ((*abonnement)[3], 0xC1);
    EXPECT_EQ((*abonnement)[4], 1);

    Chips::afficher(false, true);
    const auto desabonnement = trame();
    ASSERT_TRUE(desabonnement.has_value());
    // Unsubscribing ends with 0 where subscribing ended with 1.
    EXPECT_EQ(desabonnement->back(), 0);
}

// A logged-in player's connection to the local world server, feeding the panel.
class ClientStatistiques : public ClientJeu {
public:
    using ClientJeu::ClientJeu;
    // ClientJeu still receives each figure before the panel does, because the test counts
    // client.statistiques as well as reading the panel.
    void statistiqueServeur(const StatistiqueServeur& s) override {
        ClientJeu::statistiqueServeur(s);
        Chips::valeurServeur(s);
    }
    void pointCourbeStatistique(const std::string& nom, std::int32_t couleur, std::int32_t valeur) override {
        ClientJeu::pointCourbeStatistique(nom, couleur, valeur);
        Chips::valeurCourbe(nom, static_cast<std::uint32_t>(couleur), valeur);
    }
};

TEST_F(ChipsTest, LocalServerSendsItsFiguresBetweenSubscribingAndUnsubscribing) {
    ServerProcess serveur;
    platform::HttpClient http{boucle};
    auto services = servicesChips();
    services.http = &http;
    // The server's port is known once it runs, so the scope is built again here with a web root
    // and an HTTP client that SetUp() could not supply.
    services.webRoot = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/";
    remplacerPortee(std::move(services));
    ClientStatistiques client(boucle, "127.0.0.1:" + std::to_string(serveur.wsPort()), "Chipsy", "");
    client.connexion();
    // Stops at the first of success, error or end, so that a refused login fails at once rather
    // than after ten seconds.
    ASSERT_TRUE(boucle.runUntil([&] { return client.reussite || client.erreur || client.fin; }, 10000));
    ASSERT_TRUE(client.reussite.has_value()) << "login error " << client.erreur.value_or(-1);

    Chips::afficher(true, true);
    ASSERT_TRUE(boucle.runUntil([&] { return chips().indexCourbe.count("joueurs") > 0; }, 5000));
    EXPECT_EQ(chips().listeValeurServeur[24].nom, "boucle");
    // The client above is the one player connected, so the first point of the curve is 1.
    EXPECT_EQ(chips().indexCourbe.at("joueurs").valeurs[0], 1);

    Chips::afficher(false, true);
    boucle.runUntil([] { return false; }, 300);  // what was already on its way
    // The count is taken after the 300 ms allowed for late messages, and the next 2200 ms must not
    // add to it.
    const std::size_t recus = client.statistiques.size();
    boucle.runUntil([] { return false; }, 2200);
    EXPECT_EQ(client.statistiques.size(), recus) << "the server stopped sending";
    // The scope holds the address of http, a local that is destroyed when this body returns and
    // before TearDown() runs, so it has to be let go here.
    portee.reset();
}

}  // namespace
