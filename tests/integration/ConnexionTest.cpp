// The client's own classes against the real local world server on loopback.
#include <boost/asio.hpp>
#include <gtest/gtest.h>

#include "corvelle/auth/ErreurAuthentification.h"
#include "corvelle/auth/OutilsAuthentification.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "corvelle/traduction/Communaute.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"
#include "support/CaptchaSolver.h"
#include "support/ServerProcess.h"
#include "ClientJeu.h"

namespace {

// Each test gets its own server process and event loop. The clients share that loop with the test,
// so what the server sends is handled while attendre runs it. The tests therefore alternate
// between sending something and waiting for its visible effect.
class ConnexionTest : public ::testing::Test {
protected:
    explicit ConnexionTest(std::vector<std::string> options = {"--strict-captcha", "--account", "Admin:s3cret:10",
                                                               "--account", "Modo:m0d:5"})
        : serveur(std::move(options)) {
        // The constructor body runs after the members are built, so boucle and http can be pointed
        // to and the server can be asked for its HTTP port.
        portee = std::make_unique<ServiceScope>(ServiceSet{
            .loop = &boucle, .http = &http, .webRoot = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/"});
    }

    // Starts the connection without waiting for its outcome, so the caller has to wait for it.
    // With an empty password the player comes in as a guest; with an empty name the tests stay at
    // the stage before login.
    std::unique_ptr<ClientJeu> client(std::string nom, std::string motDePasse = "") {
        auto c = std::make_unique<ClientJeu>(boucle, adresse(), std::move(nom), std::move(motDePasse));
        c->connexion();
        return c;
    }
    std::string adresse() const { return "127.0.0.1:" + std::to_string(serveur.wsPort()); }
    // ASSERT_TRUE needs a void function and returns from this helper alone. After a timeout the
    // test is marked as failed, but the caller continues with its next line.
    void attendre(const std::function<bool()>& condition, std::int64_t ms = 10000) {
        ASSERT_TRUE(boucle.runUntil(condition, ms));
    }

    // Declaration order matters: http is built on boucle, and portee holds pointers to both.
    // Destruction runs backwards, so portee goes first and the server process last.
    ServerProcess serveur;
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    std::unique_ptr<ServiceScope> portee;
};

TEST_F(ConnexionTest, FullSequenceToALoginWithRights) {
    auto admin = client("Admin", "s3cret");
    // Waiting for an error or an ended session as well as for success lets a refused login fail at
    // once with its code, instead of after the full ten seconds.
    attendre([&] { return admin->reussite.has_value() || admin->erreur || admin->fin; });
    ASSERT_TRUE(admin->reussite.has_value()) << "error " << admin->erreur.value_or(-1);
    EXPECT_TRUE(admin->connecteAuServeur());
    // The name the server returns carries a tag, so it is stripped before the comparison.
    EXPECT_EQ(ModuleNyx::nomSansTag(admin->reussite->nomJoueur), "Admin");
    EXPECT_FALSE(admin->reussite->invite);
    EXPECT_TRUE(admin->autorisationJoueur().estAdmin);
    EXPECT_FALSE(admin->autorisationJoueur().estModerateur);
    EXPECT_GT(admin->reussite->longueurMaxMessage, 0);
    // The translation file of the language the server chose is loaded.
    EXPECT_EQ(TradNyx::recupLangueEnCours(), admin->langue_);
    EXPECT_NE(TradNyx::trad("$connexion.interrompue"), "$connexion.interrompue");
    attendre([&] { return admin->presenceRecue.has_value(); });
}

TEST_F(ConnexionTest, LoginFailuresCarryTheirCodeAndText) {
    auto mauvais = client("Admin", "wrong");
    auto invite = client("Modo");  // a guest may not take a registered name
    // Both refusals are awaited together because they arrive on separate connections, in either
    // order.
    attendre([&] { return mauvais->erreur && invite->erreur; });
    EXPECT_EQ(*mauvais->erreur, static_cast<int>(ErreurAuthentification::MDP_INVALIDE));
    EXPECT_EQ(*invite->erreur, static_cast<int>(ErreurAuthentification::CONNEXION_INVITE_IMPOSSIBLE));
    for (int code : {*mauvais->erreur, *invite->erreur}) {
        const std::string texte = OutilsAuthentification::convertirErreurEnMessage(static_cast<std::uint8_t>(code));
        EXPECT_EQ(texte.find('$'), std::string::npos) << texte;  // a real sentence, not a key
    }
}

TEST_F(ConnexionTest, AccountCreationLogsTheNewPlayerIn) {
    auto nouveau = client("");
    // With no name given there is no login to wait for. A language being set shows that the server
    // has answered and that requests can follow.
    attendre([&] { return !nouveau->langue_.empty(); });
    nouveau->envoyer(ProtoMNyx::demandeCaptcha());
    attendre([&] { return nouveau->captcha.has_value(); });
    ASSERT_GT(nouveau->captcha->largeur, 0);
    nouveau->envoyer(ProtoMNyx::creationCompte("Pommier", "graine!", "pommier@example.org", "faux"));
    attendre([&] { return nouveau->erreur.has_value(); });
    EXPECT_EQ(*nouveau->erreur, static_cast<int>(ErreurAuthentification::CAPTCHA_INVALIDE));

    nouveau->envoyer(ProtoMNyx::demandeCaptcha());
    // Without this reset the first picture would satisfy the next wait at once, and its answer
    // would be sent for the second captcha.
    nouveau->captcha.reset();
    attendre([&] { return nouveau->captcha.has_value(); });
    const ImageCaptcha& deuxieme = *nouveau->captcha;
    nouveau->envoyer(ProtoMNyx::creationCompte(
        "Pommier", "graine!", "pommier@example.org",
        solveCaptchaPicture(deuxieme.largeur, deuxieme.hauteur, deuxieme.rgba)));
    // The refused attempt already set erreur and the test does not clear it, so this wait looks at
    // reussite alone.
    attendre([&] { return nouveau->reussite.has_value(); });
    EXPECT_EQ(ModuleNyx::nomSansTag(nouveau->reussite->nomJoueur), "Pommier");

    nouveau->deconnexion();
    // The first session must be over before the same account logs in again, since the server
    // refuses an account that is still connected.
    attendre([&] { return nouveau->fin; });
    auto retour = client("Pommier", "graine!");  // the account was stored
    attendre([&] { return retour->reussite.has_value() || retour->erreur.has_value(); });
    EXPECT_TRUE(retour->reussite.has_value());
}

TEST_F(ConnexionTest, ChatReachesEveryPlayerIncludingTheSender) {
    auto ana = client("Ana");
    auto bob = client("Bob");
    // Both players must be in before Ana speaks, or Bob could miss the line.
    attendre([&] { return ana->reussite && bob->reussite; });
    ana->envoyer(ProtoMNyx::messageChat("bonjour à tous 🐉"));
    // The exact comparison, accent and emoji included, also checks that the text survives the
    // round trip as UTF-8.
    auto recu = [](const ClientJeu& c) {
        for (const auto& l : c.lignes)
            if (l.canal == 0 && l.message == "bonjour à tous 🐉") return true;
        return false;
    };
    attendre([&] { return recu(*ana) && recu(*bob); });
    // Lines on other channels are skipped, because Ana need not be their author.
    for (const auto& l : bob->lignes) {
        if (l.canal == 0) {
            EXPECT_EQ(ModuleNyx::nomSansTag(l.auteur), "Ana");
        }
    }
}

TEST_F(ConnexionTest, ServerClosingWithAReasonEndsTheSession) {
    auto modo = client("Modo", "m0d");
    auto cible = client("Cible");
    attendre([&] { return modo->reussite && cible->reussite; });
    modo->envoyer(ProtoMNyx::commande("kick " + cible->reussite->nomJoueur + " Be nice"));
    attendre([&] { return cible->fin; });
    // The flag separates a session that was opened and then closed from a connection that never
    // came up, the case of the last test in this file.
    EXPECT_FALSE(cible->sansConnexion);
    EXPECT_EQ(cible->raisonFermeture, "Be nice");
    EXPECT_FALSE(modo->fin);
}

class PingTest : public ConnexionTest {
protected:
    // This list replaces the default one entirely, so the server has neither the test accounts nor
    // strict captcha here, and the player joins as a guest.
    PingTest() : ConnexionTest({"--ping-interval-ms", "100"}) {}
};

TEST_F(PingTest, PingsAreAnsweredSoTheServerKeepsTheConnection) {
    auto joueur = client("Pinson");
    attendre([&] { return joueur->reussite.has_value(); });
    // The server drops a client that misses two pongs; ten pings go by.
    boucle.runUntil([] { return false; }, 1000);
    // At one ping every 100 ms, two missed pongs would have ended the session well within the 1000
    // ms wait.
    EXPECT_FALSE(joueur->fin);
    EXPECT_TRUE(joueur->estConnecte());
}

// Uses TEST rather than the fixture, so no server process or ServiceScope exists here.
TEST(ConnexionSansServeur, AServerThatNeverAnswersEndsWithoutConnection) {
    // Accepts TCP connections and never speaks: the WebSocket upgrade times out.
    boost::asio::io_context io;
    // Port 0 lets the system choose a free port, which local_endpoint then reports. The system
    // completes TCP connections for a listening socket by itself, so io never has to run.
    boost::asio::ip::tcp::acceptor muet(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    muet.listen();
    platform::EventLoop boucle;
    ClientJeu client(boucle, "127.0.0.1:" + std::to_string(muet.local_endpoint().port()), "X", "");
    client.connexion();
    // The limit has to stay above the client's own upgrade timeout, or this wait would give up
    // first.
    ASSERT_TRUE(boucle.runUntil([&] { return client.fin; }, 20000));
    EXPECT_TRUE(client.sansConnexion);
}

}  // namespace
