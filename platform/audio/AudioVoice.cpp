/*
 * Decodes a sound 2048 frames at a time into four queued OpenAL buffers, or merely keeps time when
 * there is no source. start() opens the source and its decoder at positionFrames_, and from then
 * on tick() must come often enough for refill() to put new audio into played buffers before the
 * queue drains. closeSource() drops source and decoder together, so playing after a stop or seek
 * begins with a fresh decoder. A zero source_ selects the silent path, where the position is
 * worked out from the caller's clock.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

#include <AL/al.h>
#include <AL/alext.h>

namespace platform {
namespace {

constexpr std::size_t BUFFER_FRAMES = 2048;

// Only the side away from the pan is turned down, so no sample can overflow: pan 0.5 halves the
// left channel and leaves the right as it is, and pan -1 mutes the right.
void applyPan(std::int16_t* samples, std::size_t frames, double pan) {
    if (pan == 0) return;
    double left = pan > 0 ? 1 - pan : 1;
    double right = pan < 0 ? 1 + pan : 1;
    for (std::size_t i = 0; i < frames; ++i) {
        samples[2 * i] = static_cast<std::int16_t>(samples[2 * i] * left);
        samples[2 * i + 1] = static_cast<std::int16_t>(samples[2 * i + 1] * right);
    }
}

}  // namespace

AudioVoice::AudioVoice(bool withDevice) : withDevice_(withDevice) {}

AudioVoice::~AudioVoice() { closeSource(); }

void AudioVoice::attach(AudioBytes bytes, std::int64_t lengthFrames, int rateHz) {
    bytes_ = std::move(bytes);
    lengthFrames_ = lengthFrames;
    rateHz_ = rateHz;
}

// attach() only stores the data, so a Pending voice needs a second start() once its sound is
// there. A paused source still exists and goes on from where it was.
void AudioVoice::start(std::int64_t nowMs) {
    if (state_ == State::Playing) return;
    if (!attached()) {
        state_ = State::Pending;
        return;
    }
    startedAtMs_ = nowMs;
    if (withDevice_ && !source_) openSource();
    if (source_) alSourcePlay(source_);
    state_ = State::Playing;
}

void AudioVoice::pause(std::int64_t nowMs) {
    if (state_ == State::Playing) {
        if (source_) alSourcePause(source_);
        else positionFrames_ = silentPositionFrames(nowMs);
    }
    if (state_ != State::Stopped) state_ = State::Paused;
}

void AudioVoice::stop() {
    closeSource();
    fade_.reset();
    positionFrames_ = 0;
    state_ = State::Stopped;
}

// The queue holds audio from the old position, so the source is rebuilt instead of moved. At 44100
// Hz, 2.5 seconds becomes frame 110250.
void AudioVoice::seek(double seconds, std::int64_t nowMs) {
    positionFrames_ = std::clamp<std::int64_t>(static_cast<std::int64_t>(seconds * rateHz_), 0, lengthFrames_);
    startedAtMs_ = nowMs;
    if (!source_) return;
    closeSource();
    openSource();
    if (state_ == State::Playing) alSourcePlay(source_);
}

void AudioVoice::dropDevice(std::int64_t nowMs) {
    closeSource();
    withDevice_ = false;
    startedAtMs_ = nowMs;
}

void AudioVoice::setVolume(double v) {
    fade_.reset();
    volume_ = std::clamp(v, 0.0, 1.0);
    applyGain();
}

void AudioVoice::setPan(double p) { pan_ = std::clamp(p, -1.0, 1.0); }

void AudioVoice::setRate(double r) {
    rate_ = std::clamp(r, 0.5, 4.0);
    if (source_) alSourcef(source_, AL_PITCH, static_cast<float>(rate_));
}

// A fade already running is replaced and its completion is dropped unrun.
void AudioVoice::fade(double from, double to, std::int64_t ms, std::int64_t nowMs, std::function<void()> done) {
    fade_ = std::make_unique<Fade>(Fade{std::clamp(from, 0.0, 1.0), std::clamp(to, 0.0, 1.0), nowMs,
                                        std::max<std::int64_t>(ms, 0), std::move(done)});
    volume_ = fade_->from;
    applyGain();
}

std::function<void()> AudioVoice::tick(std::int64_t nowMs) {
    std::function<void()> done;
    if (fade_) {
        // A zero duration would divide by zero, so it counts as finished. Fading from 1 to 0 over
        // 200 ms, 50 ms in gives t = 0.25 and volume 0.75.
        double t = fade_->duration == 0 ? 1.0
                 : std::clamp(static_cast<double>(nowMs - fade_->start) / fade_->duration, 0.0, 1.0);
        volume_ = fade_->from + (fade_->to - fade_->from) * t;
        applyGain();
        if (t >= 1) {
            // Taken out before the fade is destroyed, and returned instead of called, so it cannot
            // re-enter this voice halfway through the tick.
            done = std::move(fade_->done);
            fade_.reset();
        }
    }
    if (state_ != State::Playing) return done;
    if (source_) refill();
    else if (!loop_ && silentPositionFrames(nowMs) >= lengthFrames_) stop();
    return done;
}

void AudioVoice::openSource() {
    // Clears any older error, so the check below sees only the result of alGenSources.
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;  // out of voices: this one plays silent
        withDevice_ = false;
        return;
    }
    alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    // Stereo goes straight to the speakers: the pan is ours, not a 3D position.
    if (alIsExtensionPresent("AL_SOFT_direct_channels")) alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source_, AL_PITCH, static_cast<float>(rate_));
    applyGain();
    stream_ = std::make_unique<Mp3Stream>(bytes_);
    stream_->seekFrame(positionFrames_);
    scratch_.resize(BUFFER_FRAMES * 2);
    endOfStream_ = false;
    for (unsigned buffer : buffers_)
        if (!fillBuffer(buffer)) break;
}

void AudioVoice::closeSource() {
    if (!source_) return;
    alSourceStop(source_);
    // OpenAL refuses to delete buffers that are still queued, so they are detached first, which in
    // turn needs a stopped source.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    source_ = 0;
    stream_.reset();
}

void AudioVoice::applyGain() {
    if (source_) alSourcef(source_, AL_GAIN, static_cast<float>(volume_));
}

bool AudioVoice::fillBuffer(unsigned buffer) {
    std::size_t frames = stream_->read(scratch_.data(), BUFFER_FRAMES);
    // No frames means the end of the stream; a looping voice rewinds and reads once more, and a
    // second empty read ends it.
    if (frames == 0 && loop_) {
        stream_->seekFrame(0);
        frames = stream_->read(scratch_.data(), BUFFER_FRAMES);
    }
    if (frames == 0) {
        endOfStream_ = true;
        return false;
    }
    applyPan(scratch_.data(), frames, pan_);
    alBufferData(buffer, AL_FORMAT_STEREO16, scratch_.data(), static_cast<ALsizei>(frames * 4), rateHz_);
    alSourceQueueBuffers(source_, 1, &buffer);
    return true;
}

void AudioVoice::refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // Looping may have been switched on after the decoder reached its end.
        if (loop_) endOfStream_ = false;
        if (!endOfStream_) fillBuffer(buffer);
    }
    ALint queued = 0, playing = AL_PLAYING;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(source_, AL_SOURCE_STATE, &playing);
    if (playing == AL_PLAYING) return;
    if (queued == 0) stop();
    else alSourcePlay(source_);  // ran dry before a refill: carry on
}

// Elapsed time is scaled by the playback rate: 500 ms at rate 2 and 44100 Hz adds 44100 frames.
std::int64_t AudioVoice::silentPositionFrames(std::int64_t nowMs) const {
    return positionFrames_ + static_cast<std::int64_t>((nowMs - startedAtMs_) * rate_ * rateHz_ / 1000.0);
}

}  // namespace platform
