/*
 * Finds the picture of a box shadow by the values that shape it, and draws a new one only when no
 * live picture is left under that key. The map holds weak references, so a picture stays reusable
 * just as long as a caller keeps the returned source.
 */
#include "platform/ui/paint/ShadowCache.h"

#include "platform/ui/paint/ShadowImage.h"

namespace platform::ui::paint {

ShadowCache::Picture ShadowCache::get(const Box& b, const Radii& r, const std::array<float, 4>& borders, const Shadow& s) {
    // Shifted right by 8, a 32-bit packed colour fits the 24 bits a float holds exactly; alpha has
    // a place of its own.
    const Key key{b.width, b.height, r.x[0], r.x[1], r.x[2], r.x[3], r.y[0], r.y[1], r.y[2], r.y[3],
                  borders[0], borders[1], borders[2], borders[3], s.x, s.y, s.blur, s.spread,
                  float(s.color.packed() >> 8), float(s.color.a), s.inset ? 1.f : 0.f, 0.f};
    if (auto it = entries_.find(key); it != entries_.end())
        if (auto source = it->second.source.lock()) return {source, it->second.origin};
    gfx::Point origin;
    gfx::Image image;
    if (s.inset) {
        const Box padding = shrinkBox(b, borders);
        image = ShadowImage::inset(padding, shrinkRadii(r, borders), s);
        origin = {padding.x, padding.y};
    } else {
        image = ShadowImage::outer(b, r, s, origin);
    }
    // Nothing is stored for an empty picture, so each such call draws again.
    if (image.width() == 0 || image.height() == 0) return {};
    auto source = gfx::TextureSource::fromImage(std::move(image));
    // Forget pictures no longer shown before the map grows without bound.
    if (entries_.size() > 512)
        std::erase_if(entries_, [](const auto& e) { return e.second.source.expired(); });
    entries_[key] = {source, origin};
    return {source, origin};
}

}  // namespace platform::ui::paint
