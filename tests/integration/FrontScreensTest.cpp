// What the login screen and the chat window get from the real server, seen
// through the client's own connection class.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ClientJeu.h"
#include "corvelle/auth/ErreurAuthentification.h"
#include "corvelle/reseau/ProtoMNyx.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/traduction/TradNyx.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"

namespace {

// Same arrangement as a player's machine beside the server: one server process per test, and one
// loop that carries every client of that test. Strict captcha is absent from the default options,
// and the account creation test depends on that.
class FrontScreensTest : public ::testing::Test {
protected:
    explicit FrontScreensTest(std::vector<std::string> options = {"--account", "Modo:m0d:5", "--account",
                                                                  "Admin:s3cret:10"})
        : serveur(std::move(options)) {
        portee = std::make_unique<ServiceScope>(ServiceSet{
            .loop = &boucle, .http = &http, .webRoot = "http://127.0.0.1:" + std::to_string(serveur.httpPort()) + "/"});
    }

    // Returns while the connection is still being made. The langue argument is the locale the
    // client announces; the tests that leave it empty do not depend on the language chosen.
    std::unique_ptr<ClientJeu> client(std::string nom, std::string motDePasse = "", std::string langue = "") {
        auto c = std::make_unique<ClientJeu>(boucle, "127.0.0.1:" + std::to_string(serveur.wsPort()), std::move(nom),
                                             std::move(motDePasse), std::move(langue));
        c->connexion();
        return c;
    }
    // Goes one step further than client and returns after the login has been decided. A refusal
    // ends the wait early and is reported with its code, or -1 if there is none. The check is an
    // EXPECT because a fatal assertion cannot be used in a function that returns a value, so a
    // client that failed to log in is still handed back.
    std::unique_ptr<ClientJeu> connecte(std::string nom, std::string motDePasse = "") {
        auto c = client(std::move(nom), std::move(motDePasse));
        attendre([&] { return c->reussite.has_value() || c->erreur.has_value(); });
        EXPECT_TRUE(c->reussite.has_value()) << "error " << c->erreur.value_or(-1);
        return c;
    }
    void attendre(const std::function<bool()>& condition, std::int64_t ms = 10000) {
        ASSERT_TRUE(boucle.runUntil(condition, ms));
    }
    // The condition is never true, so the loop runs for the whole time and messages keep being
    // handled. The result is ignored because running out of time is the normal end here.
    void patienter(std::int64_t ms) {
        boucle.runUntil([] { return false; }, ms);
    }

    // http needs boucle, and portee points to both, so portee is declared last and destroyed
    // first.
    ServerProcess serveur;
    platform::EventLoop boucle;
    platform::HttpClient http{boucle};
    std::unique_ptr<ServiceScope> portee;
};

TEST_F(FrontScreensTest, AmericanLocaleThenLanguageListAndChange) {
    auto joueur = client("", "", "en-US");
    // The locale en-US must lead to the separate "us" entry, not to "en" with the "gb" flag.
    attendre([&] { return !joueur->langue_.empty(); });
    EXPECT_EQ(joueur->langue_, "us");
    EXPECT_EQ(joueur->drapeau_, "us");
    EXPECT_EQ(TradNyx::trad("$langue.us"), "English (US)");

    joueur->envoyer(ProtoMNyx::demanderListeLangues());
    attendre([&] { return !joueur->langues.empty(); });
    EXPECT_EQ(joueur->langueActive, "us");
    EXPECT_EQ(joueur->paysActif, "us");
    // A set makes the comparison independent of the order in which the server lists the languages.
    // A pair sent twice would collapse into one and go unnoticed.
    std::set<std::pair<std::string, std::string>> offertes;
    for (const auto& l : joueur->langues) {
        offertes.insert({l.langue, l.pays});
        EXPECT_NE(TradNyx::trad(l.cleAffichage), l.cleAffichage) << "untranslated " << l.cleAffichage;
    }
    EXPECT_EQ(offertes, (std::set<std::pair<std::string, std::string>>{{"en", "gb"}, {"us", "us"}, {"fr", "fr"}}));

    joueur->envoyer(ProtoMNyx::choisirLangue("fr"));
    // The flag alone would not show that the French texts are in use, so the wait also covers the
    // active translation before any text is looked up.
    attendre([&] { return joueur->drapeau_ == "fr" && TradNyx::recupLangueEnCours() == "fr"; });
    EXPECT_EQ(TradNyx::trad("$bouton.connexion"), "Connexion");
    // This key has capitals and an accent, so the lookup must match it byte for byte.
    EXPECT_EQ(TradNyx::trad("$Créer_Un_Compte"), "Créer un compte");
}

TEST_F(FrontScreensTest, CaptchaIsAFreshWholePictureEachTime) {
    auto nouveau = client("");
    attendre([&] { return !nouveau->langue_.empty(); });
    std::vector<ImageCaptcha> images;
    for (int i = 0; i < 2; ++i) {
        // Clearing before the request makes the wait see the new picture. Otherwise the second
        // pass would end at once with the first one.
        nouveau->captcha.reset();
        nouveau->envoyer(ProtoMNyx::demandeCaptcha());
        attendre([&] { return nouveau->captcha.has_value(); });
        // Stores a copy, because the next pass resets the optional it comes from.
        images.push_back(*nouveau->captcha);
    }
    for (const auto& image : images) {
        // Small enough for the creation window's captcha holder, large enough to read.
        EXPECT_GE(image.largeur, 100);
        EXPECT_LE(image.largeur, 320);
        EXPECT_GE(image.hauteur, 30);
        // Four bytes per pixel: a picture of 100 by 30 must hold 12000 bytes.
        ASSERT_EQ(image.rgba.size(), std::size_t(image.largeur * image.hauteur * 4));
        // Starts at byte 3 and steps by 4, which visits the alpha of each pixel; 255 means that no
        // pixel is transparent. ASSERT stops at the first bad one, so a broken picture does not
        // print thousands of failures.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 255) << "pixel " << i / 4;
    }
    EXPECT_NE(images[0].rgba, images[1].rgba);
}

// The creation form sends "empty" as its captcha answer, as the client does;
// the new player arrives exactly as after a login, and can log in again.
TEST_F(FrontScreensTest, AccountCreationEntersTheGameLikeALogin) {
    auto nouveau = client("");
    attendre([&] { return !nouveau->langue_.empty(); });
    nouveau->envoyer(ProtoMNyx::demandeCaptcha());
    attendre([&] { return nouveau->captcha.has_value(); });
    nouveau->envoyer(ProtoMNyx::creationCompte("Noisette", "gland!", "noisette@example.org", "empty"));
    // Login, presence and welcome line are awaited together, so the checks below do not depend on
    // the order in which they come.
    attendre([&] { return nouveau->reussite && nouveau->presenceRecue && nouveau->ligne("Noisette"); });

    // The password is right but the account is still in use by nouveau, so the refusal is about
    // the open session.
    auto memeCompte = client("Noisette", "gland!");
    attendre([&] { return memeCompte->erreur.has_value(); });
    EXPECT_EQ(*memeCompte->erreur, int(ErreurAuthentification::DEJA_CONNECTE));
    nouveau->deconnexion();
    attendre([&] { return nouveau->fin; });

    auto retour = connecte("Noisette", "gland!");
    attendre([&] { return retour->presenceRecue && retour->ligne("Noisette"); });
    // nouveau has already disconnected, but its object keeps what it received, so both arrivals
    // can be compared side by side.
    for (const ClientJeu* c : {nouveau.get(), retour.get()}) {
        EXPECT_EQ(ModuleNyx::nomSansTag(c->reussite->nomJoueur), "Noisette");
        EXPECT_FALSE(c->reussite->invite);
        EXPECT_EQ(c->salon, "*Burrowlark");
        EXPECT_TRUE(c->salonOfficiel);
        EXPECT_EQ(c->presenceRecue->grandTexte, "Burrowlark Odyssey");
        EXPECT_EQ(c->ligne("Noisette")->message, "Welcome to Burrowlark Odyssey, Noisette!");
    }
    EXPECT_EQ(nouveau->reussite->nomJoueur, retour->reussite->nomJoueur) << "the tag is the account's";

    // retour is still logged in at this point. Getting the password error rather than
    // DEJA_CONNECTE shows that the password is judged first.
    auto mauvais = client("Noisette", "noix");
    attendre([&] { return mauvais->erreur.has_value(); });
    EXPECT_EQ(*mauvais->erreur, int(ErreurAuthentification::MDP_INVALIDE));
}

TEST_F(FrontScreensTest, LoginScreenCountsThePlayersOnline) {
    auto premier = connecte("Premier");
    auto second = client("");
    // The count is negative until the server has sent one, so zero is accepted as an answer and
    // would then fail the check below.
    attendre([&] { return second->nbJoueurs >= 0; });
    // second is connected but has not logged in, so Premier alone is counted.
    EXPECT_EQ(second->nbJoueurs, 1);
}

TEST_F(FrontScreensTest, RoomsKeepTheirLinesToThemselves) {
    auto ana = connecte("Ana");
    auto bob = connecte("Bob");
    auto cleo = connecte("Cleo");
    for (auto* c : {ana.get(), bob.get()}) c->envoyer(ProtoMNyx::changementSalon("Terrier"));
    // Both must have changed room before Ana speaks, otherwise Bob could still be elsewhere when
    // the line goes out.
    attendre([&] { return ana->salon == "Terrier" && bob->salon == "Terrier"; });
    EXPECT_FALSE(ana->salonOfficiel);
    ana->envoyer(ProtoMNyx::messageChat("rendez-vous sous le chêne"));
    // ligne finds a line by part of its text and gives nullptr while there is none, which makes it
    // usable as a wait condition.
    attendre([&] { return bob->ligne("sous le chêne") != nullptr; });
    EXPECT_EQ(bob->ligne("sous le chêne")->canal, 0);
    EXPECT_EQ(ModuleNyx::nomSansTag(bob->ligne("sous le chêne")->auteur), "Ana");

    // The leading asterisk marks an official room. The refusal comes as a line on channel -1, and
    // the player stays where she was.
    cleo->envoyer(ProtoMNyx::changementSalon("*Coulisses"));
    attendre([&] { return cleo->ligne("*Coulisses") != nullptr; });
    EXPECT_EQ(cleo->ligne("*Coulisses")->canal, -1);
    EXPECT_EQ(cleo->salon, "*Burrowlark") << "a player may not open an official room";
    // Cleo asked for her room after Bob had received the line, and her answer has since arrived. A
    // copy sent to her along with Bob's would be here by now.
    EXPECT_EQ(cleo->ligne("sous le chêne"), nullptr);
}

TEST_F(FrontScreensTest, StaffLinesNeedTheRightAndReachEveryone) {
    auto modo = connecte("Modo", "m0d");
    auto joueur = connecte("Joueur");
    // The same staff channel is used twice, first by a guest and then by the moderator, so the
    // sender's rights alone make the difference.
    joueur->envoyer(ProtoMNyx::messageChatStaff(1, "je suis le chef"));
    attendre([&] { return joueur->ligne("/mss") != nullptr; });
    EXPECT_EQ(joueur->ligne("/mss")->message, "You are not allowed to use /mss.");

    modo->envoyer(ProtoMNyx::messageChatStaff(1, "maintenance ce soir"));
    attendre([&] { return joueur->ligne("maintenance ce soir") && modo->ligne("maintenance ce soir"); });
    const Ligne& ligne = *joueur->ligne("maintenance ce soir");
    EXPECT_EQ(ligne.canal, 1);
    // On this channel the author is the full name, tag included, between dashes.
    EXPECT_EQ(ligne.auteur, "-" + modo->reussite->nomJoueur + "-");
    // Checked after a later staff line has reached Modo, so the refused one would have had time to
    // show up.
    EXPECT_EQ(modo->ligne("je suis le chef"), nullptr);
}

// A known name opens the profile window (its record is the server tests'
// business), not a chat line; an unknown one is told in the chat.
TEST_F(FrontScreensTest, NameClickAsksForAProfile) {
    auto ana = connecte("Ana");
    auto modo = connecte("Modo", "m0d");
    ana->envoyer(ProtoMNyx::commande("profil " + modo->reussite->nomJoueur));
    // The unknown name is sent second on purpose for the wait: its reply shows that the server has
    // got past the first command, so the absence of a chat line about Modo means something.
    ana->envoyer(ProtoMNyx::commande("profil Personne"));
    attendre([&] { return ana->ligne("Personne") != nullptr; });
    EXPECT_EQ(ana->ligne("Personne")->message, "No player named Personne is online.");
    EXPECT_EQ(ana->ligne(modo->reussite->nomJoueur), nullptr);
    EXPECT_FALSE(ana->fin);
}

TEST_F(FrontScreensTest, TooFastAPlayerIsToldToSlowDown) {
    auto ana = connecte("Ana");
    ana->envoyer(ProtoMNyx::messageChat("un"));
    // Sent straight after the first with no wait between them, which is what triggers the refusal.
    // A wait here would give the server time to accept both.
    ana->envoyer(ProtoMNyx::messageChat("deux"));
    attendre([&] { return ana->ligne("Slow down") != nullptr; });
    EXPECT_EQ(ana->ligne("Slow down")->canal, -1);
    EXPECT_EQ(ana->ligne("deux"), nullptr);
}

TEST_F(FrontScreensTest, StatisticsPanelIsFedOnceSubscribed) {
    auto admin = connecte("Admin", "s3cret");
    admin->envoyer(ProtoMNyx::abonnementStatistiques(true));
    attendre([&] { return !admin->statistiques.empty() && !admin->courbes.empty(); }, 5000);
    EXPECT_EQ(admin->statistiques.front().nom, "boucle");
    // Admin is the one player online, hence the value 1.
    EXPECT_EQ(admin->courbes.front(), (std::pair<std::string, std::int32_t>{"joueurs", 1}));
    admin->envoyer(ProtoMNyx::abonnementStatistiques(false));
    // Gives updates already on their way time to land before the count is taken.
    patienter(300);
    const std::size_t recus = admin->statistiques.size();
    // The loop keeps running, so a further update would still be received. The pause has to be
    // longer than the interval between updates, or the check would prove nothing.
    patienter(2200);
    EXPECT_EQ(admin->statistiques.size(), recus);
}

}  // namespace
