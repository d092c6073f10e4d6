/*
 * Loads MP3 sounds and plays any number of instances of each. A Sound holds the shared bytes and
 * the ids of its instances, while the voices live in a map by id; every id listed in a sound has
 * its voice in that map, and code that adds or removes one must do the same to the other.
 * Instances may be created while the bytes are still loading and are completed by finishLoad or
 * stopped by failLoad. A timer on the event loop drives all voices, with or without an output
 * device.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/audio/AudioDevice.h"
#include "platform/net/HttpClient.h"

namespace platform {
namespace {

constexpr std::size_t KEPT_STOPPED = 8;  // stopped instances kept per sound, for resume

}  // namespace

AudioPlayer::AudioPlayer(EventLoop& loop, HttpClient& http) : AudioPlayer(loop, http, Options{}) {}

AudioPlayer::AudioPlayer(EventLoop& loop, HttpClient& http, Options options)
    : loop_(loop), http_(http), self_(std::make_shared<AudioPlayer*>(this)) {
    if (options.silent) spdlog::info("[audio] sound is off: no output device opened");
    else device_ = std::make_unique<AudioDevice>(options.device);
    // Set up in silent mode too, so that voices are still ticked and their completions still run.
    // The callback captures this, which is why the destructor clears the timer first.
    timer_ = loop_.setInterval(options.tickMs, [this] { tick(); });
}

AudioPlayer::~AudioPlayer() {
    loop_.clearTimer(timer_);
    // Voices go before the device, whose destructor destroys the context they were made under.
    voices_.clear();
    device_.reset();
}

bool AudioPlayer::hasDevice() const { return device_ && device_->available(); }

SoundId AudioPlayer::load(const std::string& url, std::function<void(const std::string&)> onError) {
    // The id is valid at once and can be passed to prepare or play before the download ends.
    SoundId id = nextSound_++;
    sounds_[id].onError = std::move(onError);
    std::weak_ptr<AudioPlayer*> self = self_;
    http_.get(url, [self, id, url](HttpResponse response) {
        auto player = self.lock();
        if (!player) return;
        if (response.ok()) (*player)->finishLoad(id, std::move(response.body));
        else (*player)->failLoad(id, url + ": " + (response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error));
    });
    return id;
}

SoundId AudioPlayer::loadBytes(std::vector<std::uint8_t> mp3, std::function<void(const std::string&)> onError) {
    SoundId id = nextSound_++;
    sounds_[id].onError = std::move(onError);
    // Decoding is checked before the id is returned, so for bad data onError runs while the caller
    // does not know the id yet.
    finishLoad(id, std::move(mp3));
    return id;
}

void AudioPlayer::finishLoad(SoundId id, std::vector<std::uint8_t> bytes) {
    auto it = sounds_.find(id);
    // The sound may have been unloaded during the download; the late bytes are then dropped.
    if (it == sounds_.end()) return;
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    // Opened just to check the data and read length and rate. The voices receive the same shared
    // bytes, so the MP3 is held in memory once however many instances play.
    Mp3Stream probe(shared);
    if (!probe.valid()) return failLoad(id, probe.error());
    Sound& sound = it->second;
    sound.bytes = shared;
    sound.lengthFrames = probe.lengthFrames();
    sound.rateHz = probe.rate();
    sound.loading = false;
    // Instances prepared during the download get their data now, and those still Pending, that is,
    // asked to play meanwhile, start from this moment.
    for (InstanceId instance : sound.instances) {
        AudioVoice* v = voice(instance);
        v->attach(sound.bytes, sound.lengthFrames, sound.rateHz);
        if (v->state() == AudioVoice::State::Pending) v->start(loop_.nowMs());
    }
}

void AudioPlayer::failLoad(SoundId id, const std::string& why) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    Sound& sound = it->second;
    sound.loading = false;
    sound.failed = true;
    for (InstanceId instance : sound.instances) voice(instance)->stop();
    spdlog::warn("[audio] cannot load a sound: {}", why);
    // Runs last and from a copy: the callback may unload this very sound, which would destroy the
    // stored function while it executes.
    if (auto onError = sound.onError) onError(why);
}

bool AudioPlayer::loading(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it != sounds_.end() && it->second.loading;
}

double AudioPlayer::duration(SoundId sound) const {
    auto it = sounds_.find(sound);
    if (it == sounds_.end() || it->second.rateHz == 0) return 0;
    // Frames divided by frames per second: 88200 at 44100 Hz is 2 seconds. The zero rate is caught
    // above to avoid dividing by it.
    return static_cast<double>(it->second.lengthFrames) / it->second.rateHz;
}

std::vector<SoundId> AudioPlayer::sounds() const {
    std::vector<SoundId> ids;
    for (const auto& [id, sound] : sounds_) ids.push_back(id);
    return ids;
}

std::vector<InstanceId> AudioPlayer::instances(SoundId sound) const {
    auto it = sounds_.find(sound);
    return it == sounds_.end() ? std::vector<InstanceId>{} : it->second.instances;
}

void AudioPlayer::unload(SoundId id) {
    auto it = sounds_.find(id);
    if (it == sounds_.end()) return;
    // Voices first, since the list of their ids disappears with the sound. Their ids become
    // unknown, and later control calls on them do nothing.
    for (InstanceId instance : it->second.instances) voices_.erase(instance);
    sounds_.erase(it);
}

void AudioPlayer::unloadAll() {
    voices_.clear();
    sounds_.clear();
}

InstanceId AudioPlayer::play(SoundId soundId) {
    InstanceId id = prepare(soundId);
    resume(id);
    return id;
}

InstanceId AudioPlayer::prepare(SoundId soundId) {
    auto it = sounds_.find(soundId);
    // An unknown or failed sound yields 0 in place of an instance id.
    if (it == sounds_.end() || it->second.failed) return 0;
    Sound& sound = it->second;
    pruneStopped(sound);
    InstanceId id = nextInstance_++;
    auto v = std::make_unique<AudioVoice>(hasDevice());
    // While the sound is loading the voice stays without data; finishLoad attaches it, finding it
    // through the instances list.
    if (!sound.loading) v->attach(sound.bytes, sound.lengthFrames, sound.rateHz);
    voices_.emplace(id, std::move(v));
    sound.instances.push_back(id);
    return id;
}

// Instances that ended are kept a while so that they can be resumed, then dropped.
void AudioPlayer::pruneStopped(Sound& sound) {
    std::size_t stopped = std::count_if(sound.instances.begin(), sound.instances.end(), [this](InstanceId i) {
        return voice(i)->state() == AudioVoice::State::Stopped;
    });
    // Ids are appended as they are made, so the oldest stopped instances go first. With 10
    // stopped, three are dropped and 7 remain, leaving room for the new one to stop as the eighth.
    // Instances in other states are skipped.
    for (auto i = sound.instances.begin(); i != sound.instances.end() && stopped >= KEPT_STOPPED;) {
        if (voice(*i)->state() != AudioVoice::State::Stopped) {
            ++i;
            continue;
        }
        voices_.erase(*i);
        i = sound.instances.erase(i);
        --stopped;
    }
}

// Returns nullptr for an unknown id, which the control methods below turn into no action or a
// neutral answer. The pointer is valid until the voice is erased.
AudioVoice* AudioPlayer::voice(InstanceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : it->second.get();
}

void AudioPlayer::resume(InstanceId id) {
    if (auto* v = voice(id)) v->start(loop_.nowMs());
}
void AudioPlayer::pause(InstanceId id) {
    if (auto* v = voice(id)) v->pause(loop_.nowMs());
}
void AudioPlayer::stop(InstanceId id) {
    if (auto* v = voice(id)) v->stop();
}
bool AudioPlayer::playing(InstanceId id) const {
    auto* v = voice(id);
    // Pending counts as playing: the instance has been asked to play and waits for its data.
    return v && (v->state() == AudioVoice::State::Playing || v->state() == AudioVoice::State::Pending);
}
bool AudioPlayer::exists(InstanceId id) const { return voice(id) != nullptr; }
void AudioPlayer::setVolume(InstanceId id, double volume) {
    if (auto* v = voice(id)) v->setVolume(volume);
}
double AudioPlayer::volume(InstanceId id) const {
    auto* v = voice(id);
    return v ? v->volume() : 0;
}
void AudioPlayer::setLoop(InstanceId id, bool loop) {
    if (auto* v = voice(id)) v->setLoop(loop);
}
void AudioPlayer::setPan(InstanceId id, double pan) {
    if (auto* v = voice(id)) v->setPan(pan);
}
void AudioPlayer::setRate(InstanceId id, double rate) {
    if (auto* v = voice(id)) v->setRate(rate);
}
void AudioPlayer::seek(InstanceId id, double seconds) {
    if (auto* v = voice(id)) v->seek(seconds, loop_.nowMs());
}
void AudioPlayer::fade(InstanceId id, double from, double to, std::int64_t ms, std::function<void()> done) {
    // For an unknown id the fade is ignored and done is not called.
    if (auto* v = voice(id)) v->fade(from, to, ms, loop_.nowMs(), std::move(done));
}

void AudioPlayer::setGlobalVolume(double volume) {
    globalVolume_ = std::clamp(volume, 0.0, 1.0);
    applyMasterGain();
}

void AudioPlayer::mute(bool on) {
    muted_ = on;
    applyMasterGain();
}

void AudioPlayer::applyMasterGain() {
    // Muting leaves globalVolume_ untouched, so unmuting restores it, including a volume set
    // meanwhile.
    if (hasDevice()) device_->setMasterGain(muted_ ? 0.0f : static_cast<float>(globalVolume_));
}

void AudioPlayer::tick() {
    std::int64_t now = loop_.nowMs();
    if (device_ && device_->available() && !device_->stillConnected()) {
        // The voices must let go of the device while it is still open, because close() destroys
        // the context. They stay in the map and are ticked below like before.
        for (auto& [id, v] : voices_) v->dropDevice(now);
        device_->close();
    }
    // Completions may call back into the player, so they run after the sweep.
    std::vector<std::function<void()>> finished;
    for (auto& [id, v] : voices_)
        if (auto done = v->tick(now)) finished.push_back(std::move(done));
    for (auto& done : finished) done();
}

}  // namespace platform
