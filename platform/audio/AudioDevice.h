#pragma once
#include <string>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform {

// The OpenAL output device and its context. When no device opens, or the one in
// use goes away, the device is unavailable and everything above it runs silent;
// each of those is logged once.
class AudioDevice {
public:
    explicit AudioDevice(const std::string& name);  // empty name: the system default
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool available() const { return context_ != nullptr; }
    // False once the device has gone away (logged once); the owner then releases
    // its sources and buffers and calls close().
    bool stillConnected();
    void close();
    void setMasterGain(float gain);

private:

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool canDetectLoss_ = false;
};

}  // namespace platform
