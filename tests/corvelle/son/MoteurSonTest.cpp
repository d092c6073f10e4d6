/*
 * Drives the sound engine through its static calls and checks volumes, fades, channels and muting,
 * partly by reading numbers back from the sounds and partly by measuring the samples that reached
 * a recording output. The engine's state is static, so each test that plays something first calls
 * demarrer to give it a new player, and TearDown detaches that player again. Sounds are fetched
 * from a local server shared by the whole suite. Time passes for loading and fades only while a
 * test runs the event loop.
 */
#include "corvelle/son/MoteurSon.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/app/Clock.h"
#include "platform/app/EventLoop.h"
#include "platform/audio/WaveOutput.h"
#include "platform/net/HttpClient.h"
#include "support/ServerProcess.h"

using platform::AudioPlayer;

namespace {

// The real local server provides the generated sounds under /content/sons/.
class MoteurSonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WaveOutput::install();
        server_ = std::make_unique<ServerProcess>();
    }
    static void TearDownTestSuite() { server_.reset(); }

    // The engine holds a plain pointer to the player, so it is detached first; the other order
    // would leave it pointing at a destroyed object.
    void TearDown() override {
        MoteurSon::initialiser(nullptr);
        player.reset();
    }

    // The fixture keeps ownership and the engine only borrows the player. The sound folder is set
    // here because the server's port is known only at run time, and it must be set before the
    // first sound is requested.
    void demarrer(AudioPlayer::Options options) {
        player = std::make_unique<AudioPlayer>(loop, http, options);
        MoteurSon::initialiser(player.get());
        MoteurSon::DOSSIER_MUSIQUE = "http://127.0.0.1:" + std::to_string(server_->httpPort()) + "/content/sons/";
    }

    // The condition is never true, so the loop keeps handling its work for the full time given. A
    // plain sleep would leave that work waiting.
    void attendre(std::int64_t ms) { loop.runUntil([] { return false; }, ms); }

    static inline std::unique_ptr<ServerProcess> server_;
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    // Declared after the loop and the client it uses, so it is destroyed before them.
    std::unique_ptr<AudioPlayer> player;
};

// Within one 200 ms window the first call plays at full volume, the next nine at 0.3, and the
// eleventh returns no sound.
TEST_F(MoteurSonTest, ARepeatedEffectIsSoftenedThenDropped) {
    demarrer({.silent = true});
    std::int64_t premier = platform::monotonicMs();
    std::vector<std::shared_ptr<Son>> sons;
    for (int i = 0; i < 11; ++i) sons.push_back(MoteurSon::jouerEffet("bouton1"));
    // On a machine too slow for this, the later calls would fall into a new window and the volumes
    // below would prove nothing.
    ASSERT_LT(platform::monotonicMs() - premier, 200) << "the calls must fall inside one window";
    ASSERT_TRUE(sons[0]);
    EXPECT_DOUBLE_EQ(sons[0]->volume(), 1);
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(sons[i]);
        EXPECT_DOUBLE_EQ(sons[i]->volume(), 0.3);
    }
    EXPECT_FALSE(sons[10]);

    loop.runUntil([&] { return platform::monotonicMs() - premier >= 200; }, 1000);
    auto apres = MoteurSon::jouerEffet("bouton1", 0.5);
    ASSERT_TRUE(apres);
    EXPECT_DOUBLE_EQ(apres->volume(), 0.5);

    // Twenty starts in a row are twice what an effect is allowed, yet each keeps full volume:
    // music is not limited.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto musique = MoteurSon::jouerMusique("musique1");
        ASSERT_TRUE(musique);
        EXPECT_DOUBLE_EQ(musique->volume(), 1);
    }
}

TEST_F(MoteurSonTest, ChannelVolumeReachesOnlyItsOwnSounds) {
    demarrer({.silent = true});
    auto effet = MoteurSon::jouerEffet("bouton1", 0.5);
    auto musique = MoteurSon::jouerMusique("musique1");
    MoteurSon::defVolumeCanal(MoteurSon::CANAL_EFFET.id, 0.4);
    MoteurSon::defVolumeCanal(99, 0.1);
    // The sound's own 0.5 times the channel's 0.4 gives 0.2. The music stays at 1, and the unknown
    // channel 99 changes neither.
    EXPECT_DOUBLE_EQ(effet->volumeEnCours(), 0.2);
    EXPECT_DOUBLE_EQ(musique->volumeEnCours(), 1);
    EXPECT_DOUBLE_EQ(MoteurSon::volumeCanal(3), 0.4);
    effet->defVolumeSpatial(0.5);
    // The spatial volume is a third factor: 0.5 x 0.4 x 0.5 = 0.1.
    EXPECT_DOUBLE_EQ(effet->volumeEnCours(), 0.1);
}

TEST_F(MoteurSonTest, StopWithAFadeEndsAfterItsDuration) {
    demarrer({.device = "no such device"});
    auto musique = MoteurSon::jouerMusique("musique1", 0.8);
    // Looping keeps the music from reaching its own end, so only the fade can stop it.
    musique->jouerEnBoucle();
    ASSERT_TRUE(loop.runUntil([&] { return !player->loading(MoteurSon::indexCacheHowl.at("musique1").son); }, 5000));
    EXPECT_TRUE(musique->lectureEnCours());
    musique->stop(1000);
    attendre(500);
    EXPECT_TRUE(musique->lectureEnCours());
    // Halfway through the 1000 ms fade, 0.8 has dropped to 0.4. The margin of 0.1 allows about 125
    // ms of timing error.
    EXPECT_NEAR(musique->volumeEnCours(), 0.4, 0.1);
    EXPECT_TRUE(loop.runUntil([&] { return !musique->lectureEnCours(); }, 1500));
}

TEST_F(MoteurSonTest, ASoundNotStartedRefusesFadesAndIgnoresStop) {
    demarrer({.silent = true});
    // The last argument leaves the sound prepared but not started.
    auto son = MoteurSon::jouerEffet("bouton1", 1, 200, false);
    son->stop(1000);
    EXPECT_FALSE(son->lectureEnCours());
    EXPECT_DOUBLE_EQ(son->volumeEnCours(), 0);
    // The plus signs turn the lambdas into plain function pointers, since a braced list needs one
    // common type.
    for (auto fondu : {+[](Son& s) { s.fondu(0, 1); }, +[](Son& s) { s.fonduDepart(); }, +[](Son& s) { s.fonduFin(); }}) {
        try {
            fondu(*son);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Impossible de définir le fondu d'un son avant le début de sa lecture.");
        }
    }
    EXPECT_DOUBLE_EQ(son->volume(), 1);
}

TEST_F(MoteurSonTest, DistanceAndChannelNames) {
    // Halfway to the limit leaves a quarter, as (1 - 500/1000) squared does. Beyond the limit the
    // result must stay 0, where the bare square would rise again.
    EXPECT_DOUBLE_EQ(MoteurSon::attenuerSonDistant(1, 500, 1000), 0.25);
    EXPECT_DOUBLE_EQ(MoteurSon::attenuerSonDistant(0.8, 0, 1000), 0.8);
    EXPECT_DOUBLE_EQ(MoteurSon::attenuerSonDistant(1, 1000, 1000), 0);
    EXPECT_DOUBLE_EQ(MoteurSon::attenuerSonDistant(1, 1500, 1000), 0);
    EXPECT_EQ(MoteurSon::canalParChaine("effet"), &MoteurSon::CANAL_EFFET);
    EXPECT_EQ(MoteurSon::canalParChaine("Musique"), &MoteurSon::CANAL_MUSIQUE);
    EXPECT_EQ(MoteurSon::canalParChaine("AMBIANCE"), &MoteurSon::CANAL_AMBIANCE);
    EXPECT_EQ(MoteurSon::canalParChaine("voix"), nullptr);
}

TEST_F(MoteurSonTest, MusicPlaysPannedUnderTheGlobalVolumeAndFadesOut) {
    demarrer({});
    ASSERT_TRUE(player->hasDevice());
    // Not started yet, so the pan is in place before the first sample and nothing leaks to the
    // right side.
    auto musique = MoteurSon::jouerMusique("musique1", 1, false);
    musique->defStereo(-3);  // clamped to full left
    musique->lecture();
    attendre(1200);
    musique->stop(500);
    attendre(900);
    EXPECT_FALSE(musique->lectureEnCours());
    MoteurSon::initialiser(nullptr);
    player.reset();

    auto out = WaveOutput::read();
    auto [first, last] = out.span(100);
    ASSERT_GE(first, 0);
    double start = static_cast<double>(first) / WaveOutput::RATE;
    double end = static_cast<double>(last) / WaveOutput::RATE;
    // Heard for 1.2 s, then for the 0.5 s fade. The rest of the 900 ms wait must be silent.
    EXPECT_NEAR(end - start, 1.2 + 0.5, 0.15);
    // The loop's notes peak at 0.35 of full scale, under the global volume of 0.7.
    EXPECT_NEAR(out.peak(out.left, start + 0.3, start + 1.1), 0.35 * 0.7 * 32767, 0.35 * 0.7 * 32767 * 0.1);
    EXPECT_LT(out.peak(out.right, start, end), 100);
    // The last 100 ms of a 500 ms fade start at about a fifth of the volume, under the 0.3
    // allowed.
    EXPECT_LT(out.peak(out.left, end - 0.1, end), out.peak(out.left, start + 0.3, start + 1.1) * 0.3);
}

TEST_F(MoteurSonTest, MuteSilencesAndEverythingWorksWithoutADevice) {
    for (bool device : {true, false}) {
        SCOPED_TRACE(device ? "wave device" : "no device");
        demarrer(device ? AudioPlayer::Options{} : AudioPlayer::Options{.device = "no such device"});
        MoteurSon::sourdine();
        EXPECT_TRUE(MoteurSon::estEnSourdine());
        auto ambiance = MoteurSon::jouerMusiqueAmbiance("ambiance1", 1);
        auto effet = MoteurSon::jouerEffet("bouton1");
        attendre(700);
        effet->fonduFin(100);
        ambiance->fonduDepart(100);
        // Changing the global volume must not end the mute: the recording below still has to be
        // silent.
        MoteurSon::defVolumeGlobal(0.5);
        EXPECT_DOUBLE_EQ(MoteurSon::volume(), 0.5);
        attendre(200);
        EXPECT_TRUE(ambiance->lectureEnCours());
        MoteurSon::couperTousLesSons();
        EXPECT_FALSE(ambiance->lectureEnCours());
        EXPECT_TRUE(MoteurSon::indexCacheHowl.empty());
        MoteurSon::initialiser(nullptr);
        player.reset();
        if (device) {
            EXPECT_LT(WaveOutput::read().spanSeconds(), 0.001);
        }
    }
}

}  // namespace
