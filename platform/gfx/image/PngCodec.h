#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/image/Image.h"

namespace platform::gfx {

// PNG through libspng. Decoding gives straight RGBA8 from any colour type and
// depth (palette, grey and tRNS expanded, 16 bits cut to 8, no gamma correction);
// encoding writes 8-bit RGBA. Any thread.
class PngCodec {
public:
    static bool matches(std::span<const std::uint8_t> bytes);
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);
    // Empty when the image is empty or the encoder fails.
    static std::vector<std::uint8_t> encode(const Image& image);
};

}  // namespace platform::gfx
