#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/BackgroundWorker.h"
#include "platform/gfx/image/Image.h"

namespace platform::gfx {

// Decodes PNG and JPEG bytes off the loop: on a worker thread of its own,
// one picture at a time, in order. Each result comes back on the loop's thread at
// its socket-completion step, never inside decode(). Loop thread only; destroy it
// before the loop. Destroying it drops the pictures not yet handed back, without
// calling their completions.
class PictureDecoder {
public:
    struct Result {
        std::optional<Image> image;  // straight RGBA, as Image::decode gives it
        std::string error;           // why not, when image is empty
    };
    using Done = std::function<void(Result)>;

    explicit PictureDecoder(EventLoop& loop) : worker_(loop) {}

    void decode(std::vector<std::uint8_t> bytes, Done done);
    // Pictures given whose completion has not run yet.
    int pending() const { return worker_.pending(); }

private:
    BackgroundWorker worker_;
};

}  // namespace platform::gfx
