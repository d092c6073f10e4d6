// The launcher against the real local world server: start resources, the
// connection, the language, the start data file, the game start and login.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BrindleFixture.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/ClavierQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/_brlOdyssey/PontHoteQOR.h"
#include "client/interfaces/chargement/InterfaceChargementQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/login/InterfaceLoginQOR.h"
#include "client/interfaces/menus/InterfaceDecoQOR.h"
#include "client/reseau/ProtoDeplacementQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/FrameTicker.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Node.h"
#include "support/ServerProcess.h"

namespace {

// The host's command bridge, recording what the launcher asks of it.
class PontEnregistreur : public PontHoteQOR {
public:
    // Keeps only the presence texts, in the order they come. Each command is answered at once with
    // an empty result, so a caller waiting for the reply can go on.
    void invoke(const std::string& commande, const nlohmann::json& arguments, Reponse reponse) override {
        if (commande == "set_presence") details.push_back(arguments.value("details", ""));
        reponse(std::nullopt);
    }
    std::vector<std::string> details;
};

class LancementTest : public BrindleFixture {
protected:
    // One server process serves the whole suite; what differs between tests is set up again in
    // SetUp.
    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { serveur_.reset(); }

    void SetUp() override {
        web = "http://127.0.0.1:" + std::to_string(serveur_->httpPort()) + "/";
        // The addresses are static settings that a test may change, so each one is set again here,
        // with the ports this server was given.
        ConfigQOR::WEB = web;
        ConfigQOR::RESSOURCE = web + "ressources/";
        ConfigQOR::SERVEUR_JEU = "127.0.0.1:" + std::to_string(serveur_->wsPort());
        ConfigQOR::AFFICHER_CHAMP_LOGIN = false;
        // The registries are static too. Emptied here, they hold just what the test's own launch
        // puts in them.
        BRLOdyssey::bibliotheque.clear();
        BRLOdyssey::indexAnimation.clear();
        BRLOdyssey::indexSon.clear();
        racine().appendChild(couche);
        auto services = servicesPage();
        services.http = &http;
        services.ticker = &ticker;
        services.overlay.layer = couche.get();
        services.webRoot = web;
        // One scope may exist at a time, and make_unique would build the new one before the
        // assignment let go of the old. The explicit reset ends the old one first.
        portee.reset();
        portee = std::make_unique<GameServiceScope>(std::move(services), GameServiceSet{.hostBridge = &pont});
        // Display frames, as the host's frame loop gives them.
        boucle.setInterval(16, [this] {
            ticker.tick(boucle.nowMs());
            AnimMath::etapeImage();
        });
    }
    void TearDown() override {
        portee.reset();  // closes the game first
        // These screens are kept in static pointers and would otherwise still be there for the
        // next test.
        InterfaceChargementQOR::instance.reset();
        InterfaceDecoQOR::instance.reset();
        InterfaceLoginQOR::instance.reset();
        BRLOdyssey::musiqueIntro = nullptr;
        ConfigQOR::AFFICHER_CHAMP_LOGIN = false;
    }

    void lancer() {
        BRLOdyssey::lancement({.version = "1.2.1", .DATA_BRLQOR = web + "content/"}, {.scene = scene});
    }
    // Runs the event loop until the condition holds, or gives up after 20 seconds. The result has
    // to be checked, since the wait may have ended without it.
    bool attendre(const std::function<bool()>& condition) { return boucle.runUntil(condition, 20000); }
    // The instance exists as soon as a launch begins, while the world layer comes later with the
    // game start, so both are checked.
    bool jeuDemarre() const { return BRLOdyssey::instance && BRLOdyssey::instance->coucheMonde != nullptr; }

    static inline std::unique_ptr<ServerProcess> serveur_;
    std::string web;
    platform::HttpClient http{boucle};
    platform::FrameTicker ticker;
    std::shared_ptr<platform::gfx::Container> scene = platform::gfx::Container::create();
    std::shared_ptr<platform::ui::Node> couche = platform::ui::Node::create("div");
    PontEnregistreur pont;
};

TEST_F(LancementTest, LoadsItsResourcesAndStartDataThenStartsTheGameWithTheLogo) {
    lancer();
    ASSERT_TRUE(attendre([&] { return jeuDemarre(); }));
    auto& jeu = *BRLOdyssey::instance;
    EXPECT_TRUE(jeu.connecteAuServeur());
    EXPECT_EQ(BRLOdyssey::bibliotheque.size(), 14u);
    ASSERT_NE(BRLOdyssey::recupRessource("eau.frag"), nullptr);
    EXPECT_NE(BRLOdyssey::recupRessource("eau.frag")->texte.find("uSampler"), std::string::npos);
    EXPECT_TRUE(BRLOdyssey::recupRessource("ombre")->texture.ready());
    EXPECT_FALSE(BRLOdyssey::indexAnimation.empty());
    EXPECT_FALSE(BRLOdyssey::indexSon.empty());

    // Layers first, then the logo over them; the debug text is raised each frame.
    const auto& enfants = scene->children();
    ASSERT_GE(enfants.size(), 4u);
    EXPECT_EQ(enfants[1], jeu.coucheMonde);
    EXPECT_EQ(enfants[2], jeu.coucheInterfacePixi);
    // The static field is a weak pointer and doesn't keep the logo alive. The lock does, for the
    // checks below.
    auto logo = AnimLogoNyxforge::instance.lock();
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->parent(), scene.get());
    EXPECT_EQ(jeu.mondeEnCours->parent(), jeu.coucheMonde.get());
    // A condition that is false each time simply lets the loop run for 40 ms, enough for two
    // frames at 16 ms.
    boucle.runUntil([] { return false; }, 40);
    EXPECT_EQ(scene->children().back(), jeu.champLog);
    EXPECT_TRUE(BRLOdyssey::FILTRE_TOUCHE && BRLOdyssey::FILTRE_GEL);
}

TEST_F(LancementTest, ASecondLaunchCreatesNothing) {
    lancer();
    BRLOdyssey* premier = BRLOdyssey::instance;
    // Counted before the second launch, so a layer added twice would show up as a larger number.
    const auto enfants = scene->children().size();
    lancer();
    EXPECT_EQ(BRLOdyssey::instance, premier);
    EXPECT_EQ(scene->children().size(), enfants);
    EXPECT_TRUE(BRLOdyssey::JEU_LANCE);
}

// Every start resource and the data file missing: the entries stay empty and
// the game still starts, with the registries as the server fills them.
TEST_F(LancementTest, MissingResourcesAndDataFileStillStartTheGame) {
    // Set after SetUp and before the launch, so the resource requests go to a folder that the
    // server doesn't have.
    ConfigQOR::RESSOURCE = web + "nulle-part/";
    lancer();
    ASSERT_TRUE(attendre([&] { return jeuDemarre(); }));
    // A failed load still leaves its entry, without text or texture, and counts as finished;
    // otherwise the start would go on waiting for it.
    ASSERT_EQ(BRLOdyssey::bibliotheque.size(), 14u);
    for (const auto& [cle, ressource] : BRLOdyssey::bibliotheque) {
        SCOPED_TRACE(cle);
        EXPECT_TRUE(ressource.texte.empty());
        EXPECT_FALSE(ressource.texture.ready());
    }
    EXPECT_TRUE(BRLOdyssey::indexAnimation.empty());
}

TEST_F(LancementTest, GuestLoginEntersTheGameWithChatAndPresence) {
    ConfigQOR::AFFICHER_CHAMP_LOGIN = true;
    lancer();
    // The chat comes with the login, well after the instance, so waiting for it means the guest is
    // in.
    ASSERT_TRUE(attendre([&] { return BRLOdyssey::instance && BRLOdyssey::instance->chat; }));
    auto& jeu = *BRLOdyssey::instance;
    EXPECT_EQ(ModuleNyx::nomSansTag(jeu.username), "Souris");
    EXPECT_EQ(jeu.chat->elementHTML->parent(), couche.get());
    // The weak pointer locks to nothing: by now the logo has been released, not merely hidden.
    EXPECT_FALSE(AnimLogoNyxforge::instance.lock());
    // The third text depends on a message from the server and may come after the chat, hence a
    // second wait before the order is compared.
    ASSERT_TRUE(attendre([&] { return pont.details.size() >= 3; }));
    EXPECT_EQ(pont.details[0], "In Login Screen");
    EXPECT_EQ(pont.details[1], "In Loading Screen");
    EXPECT_EQ(pont.details[2], "Exploring");  // the server's own presence message

    // No player mobile yet: "p" prints the last position the server gave, none so far.
    jeu.chat->commande("p");
    // The newest line is the last child of the message list, and its text is the last child of
    // that line.
    const auto& derniere = jeu.chat->conteneurMessage->elementHTML->children().back();
    EXPECT_EQ(derniere->children().back()->text(), "Position : 0, 0");

    struct Cas {
        int canal;
        const char* couleur;
    };
    // Channels -1 and 1 have a colour of their own. A null colour means that the line must carry
    // no colour style at all, as for 0 and 2.
    for (const Cas c : {Cas{-1, "#606060"}, Cas{1, "#ED67EA"}, Cas{0, nullptr}, Cas{2, nullptr}}) {
        SCOPED_TRACE(c.canal);
        jeu.messageChat("bonjour", "-", nullptr, c.canal);
        const auto& lignes = jeu.chat->conteneurMessage->elementHTML->children();
        ASSERT_FALSE(lignes.empty());
        const std::string* couleur = lignes.back()->children().back()->style("color");
        if (c.couleur) {
            ASSERT_NE(couleur, nullptr);
            EXPECT_EQ(*couleur, c.couleur);
        } else {
            EXPECT_EQ(couleur, nullptr);
        }
    }

    // Enter in the game opens the chat for typing.
    EXPECT_FALSE(jeu.chat->champEntree->champ->state() & platform::ui::Node::kFocus);
    // This goes through the shared keyboard, the one the launched game listens to, so the whole
    // way from key to chat field is covered.
    Clavier::instance().evenementTouche({.key = "Enter", .code = "Enter", .down = true});
    Clavier::instance().evenementTouche({.key = "Enter", .code = "Enter", .down = false});
    EXPECT_TRUE(jeu.chat->champEntree->champ->state() & platform::ui::Node::kFocus);
}

// The input controller comes at login: the server's movement block reaches it
// for the local player only, through the real dispatcher.
TEST_F(LancementTest, TheServersMovementBlockReachesTheInputControllerForTheLocalPlayerOnly) {
    ConfigQOR::AFFICHER_CHAMP_LOGIN = true;
    lancer();
    ASSERT_TRUE(attendre([&] { return BRLOdyssey::instance && BRLOdyssey::instance->clavier; }));
    auto& jeu = *BRLOdyssey::instance;
    ASSERT_EQ(ClavierQOR::instance, jeu.clavier.get());
    // Builds the message as the server writes it, the number, a 32-bit identifier and a flag, and
    // hands its bytes to the game's receiving function as if they had just arrived.
    const auto bloquer = [&](std::int32_t id, bool oui) {
        auto m = MsgNyx::nv(ProtoDeplacementQOR::C_BLOQUER_DEPLACEMENT);
        m.e32(id).eBool(oui);
        jeu.receptionDonnees({m.octets().begin(), m.octets().end()});
    };
    // An identifier that isn't the local player's: the block has to be ignored.
    bloquer(jeu.id + 1, true);
    EXPECT_FALSE(jeu.clavier->deplacementBloque);
    bloquer(jeu.id, true);
    EXPECT_TRUE(jeu.clavier->deplacementBloque);
    bloquer(jeu.id, false);
    EXPECT_FALSE(jeu.clavier->deplacementBloque);
}

// Only the notice remains: the scene and the page body are emptied, the main loop stops.
void attendreSeulementLaNotice(const platform::gfx::Container& scene, platform::ui::Node& corps) {
    ASSERT_TRUE(InterfaceDecoQOR::instance);
    EXPECT_TRUE(scene.children().empty());
    // The notice must be the body's one child, which also shows that the interface layer added in
    // SetUp is gone.
    ASSERT_EQ(corps.children().size(), 1u);
    EXPECT_EQ(corps.children().front(), InterfaceDecoQOR::instance->elementHTML);
}

TEST_F(LancementTest, NoServerAtAllShowsTheNoConnectionNotice) {
    // Port 1 of this machine, where no server is expected to listen, so the connection fails
    // instead of hanging.
    ConfigQOR::SERVEUR_JEU = "127.0.0.1:1";
    lancer();
    // The instance can be used here without a check because the launch sets it before returning.
    ASSERT_TRUE(attendre([&] { return BRLOdyssey::instance->estDeconnecte(); }));
    attendreSeulementLaNotice(*scene, racine());
    EXPECT_EQ(InterfaceDecoQOR::instance->texte->recupTexte(), InterfaceDecoQOR::TEXTE_SANS_CONNEXION);
    EXPECT_TRUE(MoteurSon::estEnSourdine());
    // The mute set by the disconnection is static, so it is lifted for the tests that follow.
    MoteurSon::sourdine(false);
}

TEST_F(LancementTest, AClosedConnectionShowsTheServersReasonOrTheTranslatedNotice) {
    struct Cas {
        std::string raison, attendu;
    };
    // With no reason the translated notice is shown; a reason given by the server is shown word
    // for word.
    for (const Cas& c : {Cas{"", "The connection to the server was lost."}, Cas{"maintenance", "maintenance"}}) {
        SCOPED_TRACE(c.raison);
        lancer();
        ASSERT_TRUE(attendre([&] { return jeuDemarre(); }));
        // Called directly in place of a real close, so the reason can be chosen. The real server
        // stays up for the next case.
        BRLOdyssey::instance->deconnexionSocket(false, 1000, c.raison);
        attendreSeulementLaNotice(*scene, racine());
        EXPECT_EQ(InterfaceDecoQOR::instance->texte->recupTexte(), c.attendu);
        // The loop's last mark is read after the disconnection; if it is the same 40 ms later,
        // while the display frames go on, the main loop has stopped.
        const auto frames = BRLOdyssey::instance->derniereBoucle;
        boucle.runUntil([] { return false; }, 40);
        EXPECT_EQ(BRLOdyssey::instance->derniereBoucle, frames);
        // Each case needs a launch of its own, so the fixture is taken down and set up again.
        // Ending on SetUp leaves something for the framework's own TearDown to close.
        TearDown();
        SetUp();
    }
}

}  // namespace
