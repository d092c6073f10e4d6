#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/image/Image.h"

namespace platform::gfx {

// JPEG decoding through libjpeg-turbo's TurboJPEG: baseline and progressive,
// colour and grey, to opaque RGBA8. A warning from the decoder (truncated or
// corrupt data) fails the picture rather than leaving grey rows. Any thread.
class JpegCodec {
public:
    static bool matches(std::span<const std::uint8_t> bytes);
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace platform::gfx
