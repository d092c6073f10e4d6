// PNG and JPEG bytes through the one decoder the client uses on fetched
// pictures: any input decodes or fails with a reason, within the size cap.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/gfx/image/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto image = platform::gfx::Image::decode(std::span<const std::uint8_t>(data, size), error);
    if (image) {
        const auto expected = std::size_t(image->width()) * std::size_t(image->height()) * 4;
        if (image->width() > platform::gfx::Image::kMaxSide || image->height() > platform::gfx::Image::kMaxSide ||
            image->rgba().size() != expected)
            std::abort();
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
