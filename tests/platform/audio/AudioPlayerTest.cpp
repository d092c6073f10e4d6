/*
 * Plays synthesized tones through the real player and measures what the output device wrote to a
 * wave file. The capture helper prepares a sound, applies a test's settings, lets the loop run for
 * a fixed time, closes the device and reads the file back. The tests then compare length and peak
 * level with what the settings should give. The last two tests read no file: they check that
 * state, timing and callbacks hold up without a device, and how sounds that fail to load are
 * reported.
 */
#include "platform/audio/AudioPlayer.h"

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/app/EventLoop.h"
#include "platform/audio/WaveOutput.h"
#include "platform/net/HttpClient.h"
#include "tools/sounds/Mp3Encoder.h"
#include "tools/sounds/ToneSynth.h"

using platform::AudioPlayer;
using platform::InstanceId;

namespace {

// Half of the 16-bit maximum: 0.5 * 32767 = 16383.5, cut to a whole number.
constexpr int FULL = 16383;  // peak of a tone of amplitude 0.5

std::vector<std::uint8_t> toneMp3(double seconds) {
    return encodeMp3(tone_synth::sine(440, seconds, 0.5), tone_synth::RATE, 128);
}

class AudioPlayerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, as the output settings must be in place before
    // a device opens.
    static void SetUpTestSuite() { WaveOutput::install(); }

    using Setup = std::function<void(AudioPlayer&, InstanceId)>;

    // Plays `mp3` with `setup` applied before the start, lets the loop run
    // for `runMs`, closes the device and returns what it wrote.
    WaveOutput::Capture capture(const std::vector<std::uint8_t>& mp3, const Setup& setup, std::int64_t runMs) {
        {
            // The inner block matters: leaving it destroys the player and closes the device, and
            // only then is the wave file complete enough to read.
            platform::HttpClient http(loop);
            AudioPlayer player(loop, http);
            EXPECT_TRUE(player.hasDevice());
            InstanceId id = player.prepare(player.loadBytes(mp3));
            // Applied to an instance that is prepared but not yet started, so the settings hold
            // from the first sample heard.
            setup(player, id);
            player.resume(id);
            // The predicate stays false, so the loop runs for the whole of runMs and the result is
            // of no interest.
            loop.runUntil([] { return false; }, runMs);
        }
        return WaveOutput::read();
    }

    // A member of the fixture, so it outlives the player and HTTP client that each test creates on
    // it.
    platform::EventLoop loop;
};

TEST_F(AudioPlayerTest, PlayedMp3SoundsForItsLength) {
    auto mp3 = toneMp3(0.5);
    // 900 ms leaves time for the half-second tone to start late and still end by itself.
    auto out = capture(mp3, [](AudioPlayer&, InstanceId) {}, 900);
    EXPECT_NEAR(out.spanSeconds(), 0.5, 0.03);
    auto [first, last] = out.span();
    // The span is in sample indices; dividing by the rate turns its middle into seconds. Measuring
    // 0.1 s to either side keeps clear of the tone's edges.
    double mid = (first + last) / 2.0 / WaveOutput::RATE;
    EXPECT_NEAR(out.peak(out.left, mid - 0.1, mid + 0.1), FULL, FULL * 0.05);
    EXPECT_NEAR(out.peak(out.right, mid - 0.1, mid + 0.1), FULL, FULL * 0.05);
}

TEST_F(AudioPlayerTest, PlaybackSettingsChangeTheLengthHeard) {
    struct Case {
        const char* name;
        Setup setup;
        double seconds;
    };
    // For a tone of 0.5 s, seeking to 0.25 leaves 0.25 s and double rate halves the length to 0.25
    // s. The loop sounds for the whole run of 1200 ms.
    const Case cases[] = {
        {"seek", [](AudioPlayer& p, InstanceId id) { p.seek(id, 0.25); }, 0.25},
        {"double rate", [](AudioPlayer& p, InstanceId id) { p.setRate(id, 2); }, 0.25},
        {"loop", [](AudioPlayer& p, InstanceId id) { p.setLoop(id, true); }, 1.2},
    };
    auto mp3 = toneMp3(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = capture(mp3, c.setup, 1200);
        // A loop is still sounding when the device closes.
        EXPECT_NEAR(out.spanSeconds(), c.seconds, c.seconds > 1 ? 0.15 : 0.03);
    }
}

TEST_F(AudioPlayerTest, PanVolumeAndMuteShapeTheOutput) {
    struct Case {
        const char* name;
        Setup setup;
        double left, right;  // expected peaks as fractions of a full-volume tone
    };
    // Panning lowers the far side and leaves the near one at full level: 0.5 to the right gives
    // 0.5 on the left and 1 on the right.
    const Case cases[] = {
        {"centre", [](AudioPlayer&, InstanceId) {}, 1, 1},
        {"pan left", [](AudioPlayer& p, InstanceId id) { p.setPan(id, -1); }, 1, 0},
        {"pan half right", [](AudioPlayer& p, InstanceId id) { p.setPan(id, 0.5); }, 0.5, 1},
        {"instance volume", [](AudioPlayer& p, InstanceId id) { p.setVolume(id, 0.5); }, 0.5, 0.5},
        {"global volume", [](AudioPlayer& p, InstanceId) { p.setGlobalVolume(0.25); }, 0.25, 0.25},
        {"mute", [](AudioPlayer& p, InstanceId) { p.mute(true); }, 0, 0},
    };
    auto mp3 = toneMp3(0.6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = capture(mp3, c.setup, 800);
        // A threshold of 30, far below the default of 300, so that the muted case must be almost
        // silent to count as having no sound.
        auto [first, last] = out.span(30);
        // Sound must be missing exactly when both expected peaks are 0, which is the muted case;
        // there is then no start to measure from.
        ASSERT_EQ(first < 0, c.left == 0 && c.right == 0);
        if (first < 0) continue;
        double at = static_cast<double>(first) / WaveOutput::RATE;
        EXPECT_NEAR(out.peak(out.left, at, at + 0.6), c.left * FULL, FULL * 0.06);
        EXPECT_NEAR(out.peak(out.right, at, at + 0.6), c.right * FULL, FULL * 0.06);
    }
}

TEST_F(AudioPlayerTest, FadeFollowsTheLoopClockAndReportsItsEnd) {
    bool faded = false;
    // The tone of 1.6 s outlasts both the fade and the run of 1.5 s, so silence at the end comes
    // from the fade and not from the sound running out.
    auto out = capture(toneMp3(1.6), [&](AudioPlayer& p, InstanceId id) {
        p.fade(id, 1, 0, 1000, [&] { faded = true; });
    }, 1500);
    EXPECT_TRUE(faded);
    auto [first, last] = out.span();
    double start = static_cast<double>(first) / WaveOutput::RATE;
    EXPECT_NEAR(out.peak(out.left, start, start + 0.05), FULL, FULL * 0.1);
    // Half-way through a fade of 1000 ms from 1 to 0 the level is 0.5. The 40 ms window moves it
    // by just 0.02 to either side, well inside the tolerance.
    EXPECT_NEAR(out.peak(out.left, start + 0.48, start + 0.52), FULL * 0.5, FULL * 0.1);
    // Starts 50 ms after the fade's nominal end, as leeway between the loop's clock and the
    // device.
    EXPECT_LT(out.peak(out.left, start + 1.05, start + 1.5), FULL * 0.02);
}

TEST_F(AudioPlayerTest, WithoutADeviceEverythingStillWorks) {
    platform::HttpClient http(loop);
    AudioPlayer player(loop, http, {.device = "no such device"});
    EXPECT_FALSE(player.hasDevice());
    auto sound = player.loadBytes(toneMp3(0.3));
    // The length is known as soon as loadBytes returns, without running the loop.
    EXPECT_NEAR(player.duration(sound), 0.3, 0.01);
    InstanceId id = player.play(sound);
    player.setPan(id, 0.5);
    player.setGlobalVolume(0.4);
    player.mute(true);
    EXPECT_TRUE(player.muted());
    bool faded = false;
    // Lasts 100 ms of a 300 ms sound, so the fade has ended before playing stops.
    player.fade(id, 1, 0.2, 100, [&] { faded = true; });
    EXPECT_TRUE(player.playing(id));
    std::int64_t began = loop.nowMs();
    EXPECT_TRUE(loop.runUntil([&] { return !player.playing(id); }, 3000));
    // The wait must take about as long as the sound would, even with nothing to hear. The 50 ms of
    // slack allows for the clock being read after play.
    EXPECT_GE(loop.nowMs() - began, 250);
    EXPECT_TRUE(faded);
    // The fade ends exactly on its target. Neither mute nor the global volume of 0.4 is mixed into
    // the instance's own volume.
    EXPECT_DOUBLE_EQ(player.volume(id), 0.2);
    player.unloadAll();
    EXPECT_TRUE(player.sounds().empty());
    EXPECT_FALSE(player.playing(id));
}

TEST_F(AudioPlayerTest, BadSoundsReportAnErrorAndPlayNothing) {
    platform::HttpClient http(loop);
    AudioPlayer player(loop, http, {.silent = true});
    std::string bytesError, urlError;
    // The error must arrive during the call itself, as the next line checks it without running the
    // loop.
    auto bad = player.loadBytes({'n', 'o', 't', ' ', 'm', 'p', '3'}, [&](const std::string& e) { bytesError = e; });
    EXPECT_FALSE(bytesError.empty());
    // 0 is the id that means nothing was started.
    EXPECT_EQ(player.play(bad), 0u);
    // Points at a local port where no server is expected, so the request fails without any outside
    // network.
    auto missing = player.load("http://127.0.0.1:1/sons/absent.mp3", [&](const std::string& e) { urlError = e; });
    EXPECT_TRUE(player.loading(missing));
    // Playing a sound that is still loading gives an instance that counts as playing while it
    // waits; the failed load must then end it.
    InstanceId waiting = player.play(missing);
    EXPECT_TRUE(player.playing(waiting));
    EXPECT_TRUE(loop.runUntil([&] { return !urlError.empty(); }, 5000));
    EXPECT_FALSE(player.loading(missing));
    EXPECT_FALSE(player.playing(waiting));
    EXPECT_NE(urlError.find("absent.mp3"), std::string::npos);
}

}  // namespace
