/*
 * Loads the pictures of both screens over real HTTP from a server process that the whole suite
 * shares. SetUp() points the configured addresses at that server's port, chargeur() starts each
 * download and remembers the texture, and attendreImages() runs the event loop until they have all
 * settled. The screens' own clock stands still meanwhile and moves only with image().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HorlogeEcran.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "corvelle/services/ServiceScope.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"

namespace {

using platform::gfx::Texture;

// The screens' pictures fetched over HTTP from the local world server, at the
// paths its generated content uses: every one of them must arrive.
class EcransServeurTest : public ::testing::Test, protected intro_test::HorlogeEcran {
protected:
    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { serveur_.reset(); }

    void SetUp() override {
        const std::string web = "http://127.0.0.1:" + std::to_string(serveur_->httpPort()) + "/";
        ConfigQOR::RESSOURCE = web + "ressources/";
        ConfigQOR::DATA_BRLQOR = web + "content/";
        ConfigQOR::VERSION = "1.2.1";
        BRLOdyssey::changerTailleFenetre(1600, 900);
    }
    void TearDown() override { BRLOdyssey::musiqueIntro = nullptr; }
    ServiceScope portee{ServiceSet{}};  // no sound card: the engine plays nothing

    AnimLogoNyxforge::ChargeurTexture chargeur() {
        return [this](const std::string& url) {
            Texture t = textures.load(url);
            demandees.push_back(t);
            return t;
        };
    }
    // Runs the loop until every picture asked for has settled; true when all loaded.
    bool attendreImages() {
        // A failed download counts as settled too, so it ends the wait early instead of using up
        // the time limit.
        auto reglees = [this] {
            for (const Texture& t : demandees)
                if (t.source()->state() == platform::gfx::TextureSource::State::Loading) return false;
            return true;
        };
        EXPECT_TRUE(loop.runUntil(reglees, 20000));
        // With nothing requested this stays true, which is why the tests check the number of
        // requests first.
        bool toutes = true;
        for (const Texture& t : demandees) toutes = toutes && t.ready();
        return toutes;
    }

    static inline std::unique_ptr<ServerProcess> serveur_;
    // The order matters: the client uses the loop and the loader uses both, so they are built in
    // this order and destroyed in reverse.
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    platform::gfx::TextureLoader textures{loop, http};
    std::vector<Texture> demandees;
};

TEST_F(EcransServeurTest, LogoPiecesArriveFromTheResourceServer) {
    auto logo = AnimLogoNyxforge::creer("", 1600, 900, {}, chargeur(), ticker);
    scene->addChild(logo);
    ASSERT_EQ(demandees.size(), 10u);
    EXPECT_TRUE(attendreImages());
    // The pieces are built on a frame, not when the last picture arrives.
    image();
    ASSERT_EQ(logo->indexMorceau().size(), 10u);
    for (const auto& [nom, morceau] : logo->indexMorceau()) EXPECT_GT(morceau.sprite->texture().width(), 0) << nom;
}

TEST_F(EcransServeurTest, IntroPicturesArriveFromTheContentServer) {
    auto intro = IntroQOR::creer({}, chargeur(), ticker);
    scene->addChild(intro);
    ASSERT_EQ(demandees.size(), 8u);
    EXPECT_TRUE(attendreImages());
    image();
    // Five characters and two scenery layers; the eighth picture is the logo, which sits outside
    // this group.
    EXPECT_EQ(intro->conteneurPerso()->children().size(), 7u);
    EXPECT_GT(intro->logo()->texture().width(), 0);
}

}  // namespace
