/*
 * Decodes a JPEG in memory to RGBA pixels through TurboJPEG. decode() reads the header, checks the
 * size, tries a reduced decoding of large pictures and only then allocates the full buffer. One
 * handle serves these steps and is freed on every return.
 */
#include "platform/gfx/image/JpegCodec.h"

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace platform::gfx {
namespace {

// Truncation and corruption are errors; hostile progressive files cannot run
// thousands of scans.
constexpr int kFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
// Pictures whose pixels take more than this are first decoded at 1/8 scale, so a
// truncated or corrupt stream fails before the full-size allocation.
constexpr std::size_t kReadThroughAbove = 16u << 20;

using Handle = std::unique_ptr<void, decltype(&tjDestroy)>;

struct Source {
    const unsigned char* data;
    unsigned long size;
};

// With a null handle TurboJPEG gives its last error not tied to one, which is how a failed
// tjInitDecompress() is reported.
std::string failure(void* tj) { return std::string("JPEG: ") + tjGetErrorStr2(tj); }

// The small picture is thrown away; only success counts. TJSCALED rounds up, so a side of 1 stays
// 1, and 8192 x 8192 needs 4 MB here instead of 256.
bool readsThrough(void* tj, Source in, int width, int height, std::string& error) {
    const tjscalingfactor eighth{1, 8};
    const int w = TJSCALED(width, eighth), h = TJSCALED(height, eighth);
    std::vector<unsigned char> small(std::size_t(w) * std::size_t(h) * 4);
    if (tjDecompress2(tj, in.data, in.size, small.data(), w, 0, h, TJPF_RGBA, kFlags) == 0) return true;
    error = failure(tj);
    return false;
}

}  // namespace

bool JpegCodec::matches(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<Image> JpegCodec::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    Handle tj(tjInitDecompress(), tjDestroy);
    if (!tj) {
        error = failure(nullptr);
        return std::nullopt;
    }
    const Source in{bytes.data(), static_cast<unsigned long>(bytes.size())};
    int width = 0, height = 0, subsampling = 0, colourSpace = 0;
    if (tjDecompressHeader3(tj.get(), in.data, in.size, &width, &height, &subsampling, &colourSpace) != 0) {
        error = failure(tj.get());
        return std::nullopt;
    }
    // An allowed size gives an empty string, which also clears an old error.
    error = Image::checkSize("JPEG", std::uint32_t(width), std::uint32_t(height));
    if (!error.empty()) return std::nullopt;
    const std::size_t size = std::size_t(width) * std::size_t(height) * 4;
    // 2048 x 2048 takes exactly 16 MB and is decoded once; anything larger is decoded twice.
    if (size > kReadThroughAbove && !readsThrough(tj.get(), in, width, height, error)) return std::nullopt;
    std::vector<std::uint8_t> rgba(size);
    // A pitch of 0 means rows without padding, width * 4 bytes each.
    if (tjDecompress2(tj.get(), in.data, in.size, rgba.data(), width, 0, height, TJPF_RGBA, kFlags) != 0) {
        error = failure(tj.get());
        return std::nullopt;
    }
    return Image(width, height, std::move(rgba));
}

}  // namespace platform::gfx
