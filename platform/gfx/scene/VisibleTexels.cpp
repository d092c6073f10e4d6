/*
 * Packs the alpha of a picture into one bit per texel and shrinks frames to the box that holds
 * their visible texels. The constructor fills the bits once; within() clamps a frame, looks it up
 * among the remembered boxes and calls scan() when it is new. scan() trims rows first, then
 * columns within the rows that remain.
 */
#include "platform/gfx/scene/VisibleTexels.h"

#include <algorithm>

namespace platform::gfx {

VisibleTexels::VisibleTexels(const Image& pixels) : width_(pixels.width()), height_(pixels.height()) {
    const auto& rgba = pixels.rgba();
    // With too few bytes for the size, bits_ stays empty and within() returns frames untouched.
    if (rgba.size() < std::size_t(width_) * std::size_t(height_) * 4) return;
    words_ = std::size_t(width_ + 63) / 64;
    std::vector<std::uint64_t> bits(words_ * std::size_t(height_));
    bool anyClear = false;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            if (rgba[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4 + 3] == 0) {
                anyClear = true;
                continue;
            }
            bits[std::size_t(y) * words_ + std::size_t(x >> 6)] |= std::uint64_t(1) << (x & 63);
        }
    if (anyClear) bits_ = std::move(bits);
}

bool VisibleTexels::rowShows(int y, int x0, int x1) const {
    for (int x = x0; x < x1;) {
        const std::uint64_t word = bits_[std::size_t(y) * words_ + std::size_t(x >> 6)] >> (x & 63);
        const int span = std::min(64 - (x & 63), x1 - x);
        // A full word is tested on its own because shifting a 64-bit value by 64 is undefined. For
        // x0 = 60 and x1 = 70 the spans are 4 and then 6 bits.
        if (span == 64 ? word != 0 : (word & ((std::uint64_t(1) << span) - 1)) != 0) return true;
        x += span;
    }
    return false;
}

VisibleTexels::Box VisibleTexels::scan(Box f) const {
    while (f.y0 < f.y1 && !rowShows(f.y0, f.x0, f.x1)) ++f.y0;
    // Past this point some texel shows, so the loops below stop before the box is empty.
    if (f.y0 == f.y1) return {};
    while (!rowShows(f.y1 - 1, f.x0, f.x1)) --f.y1;
    const auto columnShows = [&](int x) {
        for (int y = f.y0; y < f.y1; ++y)
            if (visible(x, y)) return true;
        return false;
    };
    while (!columnShows(f.x0)) ++f.x0;
    while (!columnShows(f.x1 - 1)) --f.x1;
    return f;
}

VisibleTexels::Box VisibleTexels::within(Box f) const {
    if (bits_.empty()) return f;
    f = {std::max(f.x0, 0), std::max(f.y0, 0), std::min(f.x1, width_), std::min(f.y1, height_)};
    if (f.empty()) return {};
    // Clamping made the coordinates non-negative, so each one up to 65535 fits its own 16 bits of
    // the key.
    const std::uint64_t key = std::uint64_t(std::uint16_t(f.x0)) | std::uint64_t(std::uint16_t(f.y0)) << 16 |
                              std::uint64_t(std::uint16_t(f.x1)) << 32 | std::uint64_t(std::uint16_t(f.y1)) << 48;
    const auto found = boxes_.find(key);
    if (found != boxes_.end()) return found->second;
    // Frames that keep changing (a scrolling tile's edge parts) must not grow it forever.
    if (boxes_.size() >= kMaxRemembered) boxes_.clear();
    return boxes_.emplace(key, scan(f)).first->second;
}

}  // namespace platform::gfx
