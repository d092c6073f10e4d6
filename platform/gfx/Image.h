#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::gfx {

// Pixels in memory: RGBA, 8 bits a channel, top row first, straight (not
// premultiplied) alpha unless a caller says otherwise.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    // PNG or JPEG bytes; nullopt with the reason in error when they do not decode.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<Image> readFile(const std::string& path, std::string& error);
    bool writePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return rgba_.empty(); }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }
    std::vector<std::uint8_t>& rgba() { return rgba_; }
    // Packed 0xRRGGBBAA of one pixel; 0 outside the picture.
    std::uint32_t pixel(int x, int y) const;

    void premultiply();
    void unpremultiply();

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace platform::gfx
