/*
 * Holds RGBA pixels and moves them between files, encoded bytes and memory. decode() picks the
 * codec by the leading bytes, not by a file name, and readFile() loads the whole file and goes
 * through it. writePng() is the way back, through encodePng(). Both codecs use checkSize() for the
 * same limit on sides.
 */
#include "platform/gfx/image/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <new>

#include "platform/gfx/image/JpegCodec.h"
#include "platform/gfx/image/PngCodec.h"

namespace platform::gfx {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "empty picture data";
        return std::nullopt;
    }
    // A size that passes the check can still be too much: 8192 x 8192 pixels take 256 MB.
    try {
        if (PngCodec::matches(bytes)) return PngCodec::decode(bytes, error);
        if (JpegCodec::matches(bytes)) return JpegCodec::decode(bytes, error);
        error = "unknown picture format (neither PNG nor JPEG)";
    } catch (const std::bad_alloc&) {
        error = "not enough memory for the picture";
    }
    return std::nullopt;
}

std::optional<Image> Image::readFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, error);
}

std::string Image::checkSize(const char* what, std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return std::string(what) + " picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " refused: each side must be 1 to " + std::to_string(kMaxSide);
    return {};
}

std::vector<std::uint8_t> Image::encodePng() const {
    return PngCodec::encode(*this);
}

bool Image::writePng(const std::string& path) const {
    const auto bytes = encodePng();
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test catches a write that fails late, such as on a full disk; the
    // stream's destructor could not report it.
    return static_cast<bool>(out.flush());
}

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &rgba_[(std::size_t(y) * width_ + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Adding 127 rounds to the nearest value: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
void Image::premultiply() {
    for (std::size_t i = 0; i + 3 < rgba_.size(); i += 4)
        for (int k = 0; k < 3; ++k) rgba_[i + k] = static_cast<std::uint8_t>((rgba_[i + k] * rgba_[i + 3] + 127) / 255);
}

// Rounding makes the way back inexact: 100 at alpha 128 gives (25500 + 64) / 128 = 199, not 200. A
// colour above its alpha would overflow a byte, so it is capped at 255. Alpha 0 is skipped to
// avoid dividing by zero.
void Image::unpremultiply() {
    for (std::size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        const int a = rgba_[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) rgba_[i + k] = static_cast<std::uint8_t>(std::min(255, (rgba_[i + k] * 255 + a / 2) / a));
    }
}

}  // namespace platform::gfx
