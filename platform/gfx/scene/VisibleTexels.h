#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/image/Image.h"

namespace platform::gfx {

// A rectangle of texels, x1 and y1 exclusive.
struct TexelRegion {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Which texels of a picture are not fully transparent, one bit each, so that the
// renderer can leave out the transparent margins of any frame of it (sprite
// sheets pad their frames). A picture without transparent texels keeps nothing.
class VisibleTexels {
public:
    using Box = TexelRegion;

    VisibleTexels() = default;
    // From premultiplied RGBA pixels.
    explicit VisibleTexels(const Image& pixels);

    // The smallest box inside `frame` (clamped to the picture) holding all its
    // visible texels; empty when there are none; `frame` itself when every texel
    // shows. Remembered per frame: sprites ask for the same few frames every frame.
    Box within(Box frame) const;

private:
    bool visible(int x, int y) const { return bits_[std::size_t(y) * words_ + std::size_t(x >> 6)] >> (x & 63) & 1; }
    bool rowShows(int y, int x0, int x1) const;
    Box scan(Box frame) const;

    static constexpr std::size_t kMaxRemembered = 4096;

    int width_ = 0, height_ = 0;
    std::size_t words_ = 0;            // 64-bit words per row
    std::vector<std::uint64_t> bits_;  // empty: every texel shows
    mutable std::unordered_map<std::uint64_t, Box> boxes_;
};

}  // namespace platform::gfx
