/*
 * Runs the intro screen on a real audio player in silent mode and checks which sounds start, fade
 * or stay quiet. SetUp fills the sound cache by hand, so the intro finds its sounds by name
 * without loading them itself. creer() attaches an intro to the scene and runs one frame;
 * avancer() then moves the screen clock, while the end of a fade is awaited on the event loop. The
 * music pointer and the sound cache are static, so they outlive a test's own player.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "HorlogeEcran.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "corvelle/services/ServiceScope.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/EventLoop.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/scene/TextureSource.h"
#include "platform/net/HttpClient.h"
#include "support/HttpGet.h"
#include "support/ServerProcess.h"

namespace {

using platform::gfx::Image;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

// The intro's sounds on a real (silent) audio player: the local server's music
// stands in for "sounds/intro", "epee" and "swoosh".
class IntroSonTest : public ::testing::Test, protected intro_test::HorlogeEcran {
protected:
    static void SetUpTestSuite() { serveur_ = std::make_unique<ServerProcess>(); }
    static void TearDownTestSuite() { serveur_.reset(); }

    void SetUp() override {
        BRLOdyssey::changerTailleFenetre(1920, 1080);
        BRLOdyssey::musiqueIntro = nullptr;
        platform::AudioPlayer::Options options;
        options.silent = true;
        lecteur = std::make_unique<platform::AudioPlayer>(loop, http, options);
        portee = std::make_unique<ServiceScope>(ServiceSet{.loop = &loop, .http = &http, .audio = lecteur.get()});
        // One download serves for the three names. If it fails, the ASSERT ends SetUp and gtest
        // skips the test body.
        const HttpResult mp3 = httpRequest(serveur_->httpPort(), "/content/sons/musique1.mp3");
        ASSERT_EQ(mp3.status, 200u);
        for (const char* nom : {"sounds/intro", "epee", "swoosh"}) {
            const auto son = lecteur->loadBytes(std::vector<std::uint8_t>(mp3.body.begin(), mp3.body.end()));
            // Half the lowest int64, not the lowest itself: for a clock value of 0 or more, now -
            // value would overflow with the full minimum but fits with half of it.
            MoteurSon::indexCacheHowl[nom] = {std::numeric_limits<std::int64_t>::min() / 2, 0, son};
        }
    }
    void TearDown() override {
        // The static music pointer is let go first, then the scope that holds the player's raw
        // pointer, then the player.
        BRLOdyssey::musiqueIntro = nullptr;
        portee.reset();
        lecteur.reset();
    }

    std::unique_ptr<ServiceScope> portee;

    std::shared_ptr<IntroQOR> creer() {
        auto intro = IntroQOR::creer([this] { ++fins; },
                                     [](const std::string&) {
                                         // 2 x 2 pixels of 4 bytes make the 16 bytes; 255
                                         // throughout gives opaque white.
                                         return Texture(TextureSource::fromImage(Image(2, 2, std::vector<std::uint8_t>(16, 255))));
                                     },
                                     ticker);
        scene->addChild(intro);
        image();
        return intro;
    }
    // Counts the sword sound's instances over the whole player, so intros made in the same test
    // share the count.
    std::size_t epees() const { return lecteur->instances(MoteurSon::indexCacheHowl.at("epee").son).size(); }

    static inline std::unique_ptr<ServerProcess> serveur_;
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    std::unique_ptr<platform::AudioPlayer> lecteur;
    int fins = 0;
};

TEST_F(IntroSonTest, PressFadesTheIntroSoundOutAndStartsTheMusic) {
    auto intro = creer();
    const auto sabre = intro->musiqueSabre();
    ASSERT_TRUE(sabre);
    EXPECT_TRUE(sabre->lectureEnCours());
    EXPECT_DOUBLE_EQ(sabre->volume(), 0.7);
    EXPECT_EQ(sabre->canal().id, MoteurSon::CANAL_EFFET.id);
    EXPECT_FALSE(BRLOdyssey::musiqueIntro);

    intro->appui();
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(sabre->lectureEnCours()) << "faded out, not cut";
    ASSERT_TRUE(BRLOdyssey::musiqueIntro);
    EXPECT_TRUE(BRLOdyssey::musiqueIntro->lectureEnCours());
    EXPECT_EQ(BRLOdyssey::musiqueIntro->canal().id, MoteurSon::CANAL_MUSIQUE.id);
    // The fade needs the loop to run; the wait fails if the sound still plays after 3000 ms.
    EXPECT_TRUE(loop.runUntil([&] { return !sabre->lectureEnCours(); }, 3000));
    EXPECT_TRUE(BRLOdyssey::musiqueIntro->lectureEnCours());

    // A second press does nothing more.
    const auto musique = BRLOdyssey::musiqueIntro;
    intro->appui();
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(BRLOdyssey::musiqueIntro, musique);
}

TEST_F(IntroSonTest, WarriorDrawsHisSwordOnlyWhileTheIntroPlays) {
    auto intro = creer();
    avancer(1600);
    EXPECT_EQ(epees(), 1u);

    auto quittee = creer();
    avancer(1000);
    quittee->appui();
    // 1000 + 700 = 1700 ms takes the second intro past the 1600 ms at which the first had drawn
    // its sword, so a count still at 1 means that the second stayed silent.
    avancer(700);  // the landings still run during the fade-out
    EXPECT_TRUE(quittee->personnage("guerrier")->visible());
    EXPECT_EQ(epees(), 1u);
}

}  // namespace
