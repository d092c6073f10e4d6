/*
 * Decodes PNG and JPEG data into RGBA bytes with stb_image, writes them out as PNG, and converts
 * between straight and premultiplied alpha in place. Reading a file only loads its bytes and hands
 * them to decode(). Nothing records which alpha form the pixels are in, so the caller must keep
 * track and not convert twice.
 */
#include "platform/gfx/Image.h"

#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform::gfx {

Image::Image(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {}

std::optional<Image> Image::decode(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger size cannot be passed on.
    if (bytes.empty() || bytes.size() > 0x7fffffff) {
        error = bytes.empty() ? "empty picture data" : "picture data too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The last argument forces four channels whatever the picture holds; channels receives the
    // picture's own count and is not used.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "unknown picture format";
        return std::nullopt;
    }
    std::vector<std::uint8_t> rgba(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return Image(w, h, std::move(rgba));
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

bool Image::writePng(const std::string& path) const {
    if (empty()) return false;
    return stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4) != 0;
}

std::uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &rgba_[(std::size_t(y) * width_ + x) * 4];
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void Image::premultiply() {
    // Adding 127 rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
    for (std::size_t i = 0; i + 3 < rgba_.size(); i += 4)
        for (int k = 0; k < 3; ++k) rgba_[i + k] = static_cast<std::uint8_t>((rgba_[i + k] * rgba_[i + 3] + 127) / 255);
}

void Image::unpremultiply() {
    for (std::size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        const int a = rgba_[i + 3];
        // Alpha 0 would divide by zero, and 255 leaves the colour as it is.
        if (a == 0 || a == 255) continue;
        // 100 at alpha 128 comes back as (25500 + 64) / 128 = 199. The cap catches a channel above
        // its alpha, such as 200 at alpha 100, which gives 510.
        for (int k = 0; k < 3; ++k) rgba_[i + k] = static_cast<std::uint8_t>(std::min(255, (rgba_[i + k] * 255 + a / 2) / a));
    }
}

}  // namespace platform::gfx
