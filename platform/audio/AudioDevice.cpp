/*
 * Opens an OpenAL device with one current context and reports when the device disappears. Failure
 * at any step leaves both handles null, and later calls then do nothing or answer false.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <spdlog/spdlog.h>

namespace platform {

AudioDevice::AudioDevice(const std::string& name) {
    device_ = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device_) {
        spdlog::warn("[audio] no audio device{}{}: the game runs silent", name.empty() ? "" : " named ", name);
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        spdlog::warn("[audio] the audio device refused a context: the game runs silent");
        close();
        return;
    }
    canDetectLoss_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect");
}

AudioDevice::~AudioDevice() { close(); }

void AudioDevice::close() {
    // Makes a second call harmless, as when the destructor follows an explicit close(). The
    // context is released before it is destroyed, and the device goes last.
    if (!device_) return;
    alcMakeContextCurrent(nullptr);
    if (context_) alcDestroyContext(context_);
    if (device_) alcCloseDevice(device_);
    context_ = nullptr;
    device_ = nullptr;
}

bool AudioDevice::stillConnected() {
    if (!context_) return false;
    if (!canDetectLoss_) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    if (connected) return true;
    spdlog::warn("[audio] the audio device went away: the game goes on silent");
    // Keeps the warning from repeating. Later calls return true until close() has run, so the
    // owner must act on the first false.
    canDetectLoss_ = false;
    return false;
}

void AudioDevice::setMasterGain(float gain) {
    if (context_) alListenerf(AL_GAIN, gain);
}

}  // namespace platform
