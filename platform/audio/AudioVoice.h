#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/Mp3Stream.h"

namespace platform {

// One playing instance of a sound: its own decoder feeding a small queue of
// OpenAL buffers, refilled by tick(). Without a device it keeps the same state
// and ends after the sound's length, so callers see no difference.
// Volume, loop, rate take effect at once; pan is applied to the decoded samples,
// so it is heard after the audio already queued (under 0.2 s).
class AudioVoice {
public:
    enum class State { Pending, Playing, Paused, Stopped };

    explicit AudioVoice(bool withDevice);
    // The sound's data, once loaded; a voice started before waits in Pending.
    void attach(AudioBytes bytes, std::int64_t lengthFrames, int rateHz);
    bool attached() const { return bytes_ != nullptr; }
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    State state() const { return state_; }
    // A new voice is paused at the start. Starting before attach() waits in Pending.
    void start(std::int64_t nowMs);
    void pause(std::int64_t nowMs);
    void stop();
    void seek(double seconds, std::int64_t nowMs);
    void dropDevice(std::int64_t nowMs);  // the device went away: go on silent

    double volume() const { return volume_; }
    void setVolume(double v);  // 0..1; cancels a fade in progress
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    void setPan(double p);      // -1 (left) .. 1 (right)
    void setRate(double r);     // 0.5 .. 4
    void fade(double from, double to, std::int64_t ms, std::int64_t nowMs, std::function<void()> done);

    // Advances the fade and the queue; returns the fade's completion, if it ended.
    std::function<void()> tick(std::int64_t nowMs);

private:
    struct Fade {
        double from = 0, to = 0;
        std::int64_t start = 0, duration = 0;
        std::function<void()> done;
    };

    void openSource();
    void closeSource();
    void applyGain();
    void refill();
    bool fillBuffer(unsigned buffer);
    std::int64_t silentPositionFrames(std::int64_t nowMs) const;

    AudioBytes bytes_;
    std::int64_t lengthFrames_ = 0;
    int rateHz_ = 44100;
    bool withDevice_;
    std::unique_ptr<Mp3Stream> stream_;
    unsigned source_ = 0;
    std::array<unsigned, 4> buffers_{};
    std::vector<std::int16_t> scratch_;
    bool endOfStream_ = false;
    State state_ = State::Paused;
    double volume_ = 1, pan_ = 0, rate_ = 1;
    bool loop_ = false;
    std::int64_t positionFrames_ = 0;  // where the next start begins
    std::int64_t startedAtMs_ = 0;     // silent timing only
    std::unique_ptr<Fade> fade_;
};

}  // namespace platform
