#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/EventLoop.h"
#include "platform/audio/AudioVoice.h"

namespace platform {

class AudioDevice;
class HttpClient;

using SoundId = std::uint64_t;     // 0 is never valid
using InstanceId = std::uint64_t;  // 0 is never valid

// The page-style audio player: loaded sounds (mp3), any number of playing
// instances of each, a global volume and mute. Output is OpenAL; decoding is
// mpg123 a little at a time per instance, so long music is streamed.
//
// Everything runs on the loop's thread: a repeating loop timer refills the
// queues and advances fades by the loop's clock; callbacks (load errors, fade
// ends) run on that thread too. Without a working device every call still
// behaves the same, silently (logged once). Unknown ids are ignored; getters
// then give 0 or false. Destroy the player before the loop and the HTTP client.
class AudioPlayer {
public:
    struct Options {
        std::string device{}; // OpenAL device name; empty: the default output
        bool silent = false;  // open no device at all
        std::int64_t tickMs = 10;
    };

    AudioPlayer(EventLoop& loop, HttpClient& http);
    AudioPlayer(EventLoop& loop, HttpClient& http, Options options);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool hasDevice() const;

    // Fetches an mp3 by HTTP; the sound is loading until it arrives. onError gets
    // a reason when the fetch or the decoding fails (the sound then stays silent).
    SoundId load(const std::string& url, std::function<void(const std::string&)> onError = {});
    // The same from bytes in memory, decoded now.
    SoundId loadBytes(std::vector<std::uint8_t> mp3, std::function<void(const std::string&)> onError = {});
    bool loading(SoundId sound) const;
    double duration(SoundId sound) const;  // seconds; 0 until loaded
    std::vector<SoundId> sounds() const;
    std::vector<InstanceId> instances(SoundId sound) const;
    void unload(SoundId sound);
    void unloadAll();

    // A new instance, playing from the start (as soon as the sound has loaded).
    InstanceId play(SoundId sound);
    // A new instance, paused at the start, so that its settings (pan above all,
    // which applies to decoded audio) are in place before resume() starts it.
    InstanceId prepare(SoundId sound);
    void resume(InstanceId id);
    void pause(InstanceId id);
    void stop(InstanceId id);
    bool playing(InstanceId id) const;  // playing, or waiting for its sound to load
    bool exists(InstanceId id) const;   // false once dropped (unloaded, or ended long ago)

    void setVolume(InstanceId id, double volume);  // 0..1; ends a fade
    double volume(InstanceId id) const;
    void setLoop(InstanceId id, bool loop);
    void setPan(InstanceId id, double pan);   // -1 left .. 1 right
    void setRate(InstanceId id, double rate); // 0.5 .. 4, pitch follows
    void seek(InstanceId id, double seconds);
    // Moves the volume linearly from `from` to `to` over `ms` of loop time; done
    // runs once at the end, not when the fade is cut short.
    void fade(InstanceId id, double from, double to, std::int64_t ms, std::function<void()> done = {});

    void setGlobalVolume(double volume);  // 0..1
    double globalVolume() const { return globalVolume_; }
    void mute(bool on);
    bool muted() const { return muted_; }

private:
    struct Sound {
        AudioBytes bytes;
        std::int64_t lengthFrames = 0;
        int rateHz = 0;
        bool loading = true;
        bool failed = false;
        std::vector<InstanceId> instances;
        std::function<void(const std::string&)> onError;
    };

    void finishLoad(SoundId id, std::vector<std::uint8_t> bytes);
    void failLoad(SoundId id, const std::string& why);
    AudioVoice* voice(InstanceId id) const;
    void tick();
    void pruneStopped(Sound& sound);
    void applyMasterGain();

    EventLoop& loop_;
    HttpClient& http_;
    std::unique_ptr<AudioDevice> device_;
    std::map<SoundId, Sound> sounds_;
    std::map<InstanceId, std::unique_ptr<AudioVoice>> voices_;
    SoundId nextSound_ = 1;
    InstanceId nextInstance_ = 1;
    double globalVolume_ = 1;
    bool muted_ = false;
    TimerId timer_ = 0;
    std::shared_ptr<AudioPlayer*> self_;  // lets late HTTP completions see we are gone
};

}  // namespace platform
