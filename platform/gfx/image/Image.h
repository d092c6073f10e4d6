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
    // The largest side a decoded picture may have.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    Image(int width, int height, std::vector<std::uint8_t> rgba);

    // PNG or JPEG bytes; nullopt with the reason in error when they do not decode.
    // The size is read from the header first: a side of 0 or past kMaxSide is
    // refused before any pixel is allocated. Blocks the calling thread: the loop
    // decodes through PictureDecoder.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<Image> readFile(const std::string& path, std::string& error);
    // "" when width x height may be decoded, else why not; what names the format.
    static std::string checkSize(const char* what, std::uint32_t width, std::uint32_t height);

    // The pixels as PNG bytes (8-bit RGBA); empty for an empty image.
    std::vector<std::uint8_t> encodePng() const;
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
