/*
 * Turns a texture and a box into sprites. A background is sized against the padding box,
 * positioned, then cut to the border box, as one cropped sprite when it does not repeat and as a
 * tiling sprite when it does. A border image is cut into a three by three grid whose cells go
 * through piece() one at a time. No state is kept between calls, and sizes are tested for being
 * positive before they serve as divisors.
 */
#include "platform/ui/paint/ImageFill.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/TilingSprite.h"

namespace platform::ui::paint {
namespace {

// Divides by the natural size, so nw and nh must be positive. For a 200x100 picture in a 100x100
// area the ratios are 0.5 and 1: Contain takes 0.5 and gives 100x50, Cover takes 1 and gives
// 200x100.
gfx::Point drawnSize(const ComputedStyle& s, float nw, float nh, float aw, float ah) {
    switch (s.backgroundSize) {
        case BackgroundSize::Contain:
        case BackgroundSize::Cover: {
            const float sx = aw / nw, sy = ah / nh;
            const float k = s.backgroundSize == BackgroundSize::Contain ? std::min(sx, sy) : std::max(sx, sy);
            return {nw * k, nh * k};
        }
        case BackgroundSize::Explicit: {
            float w = s.backgroundSizeExplicit[0].resolve(aw), h = s.backgroundSizeExplicit[1].resolve(ah);
            // NaN marks a side left open. Two open sides keep the natural size, one follows the
            // other by aspect: a 200x100 picture with w = 50 gets h = 25.
            if (std::isnan(w) && std::isnan(h)) return {nw, nh};
            if (std::isnan(w)) w = h * nw / nh;
            if (std::isnan(h)) h = w * nh / nw;
            return {w, h};
        }
        default: return {nw, nh};
    }
}

gfx::Rectangle intersect(gfx::Rectangle a, gfx::Rectangle b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size, never a negative one, so callers can test for
    // an empty overlap.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The part of a picture drawn at `dest` that falls inside `area`, as a sprite.
std::shared_ptr<gfx::Container> clippedSprite(const gfx::Texture& t, gfx::Rectangle dest, gfx::Rectangle area) {
    const gfx::Rectangle v = intersect(dest, area);
    // A non-empty overlap also proves that dest has a positive size, which the divisions below
    // rely on.
    if (v.width <= 0.f || v.height <= 0.f) return nullptr;
    const gfx::Rectangle f = t.frame();
    // Texture units per drawn unit. A frame 100 wide drawn 200 wide at x = -50 in an area starting
    // at 0 has kx = 0.5, so the crop skips 50 * 0.5 = 25 units on the left.
    const float kx = f.width / dest.width, ky = f.height / dest.height;
    gfx::Texture part(t.source(), {f.x + (v.x - dest.x) * kx, f.y + (v.y - dest.y) * ky, v.width * kx, v.height * ky});
    auto sprite = gfx::Sprite::create(part);
    sprite->setPosition(v.x, v.y);
    sprite->setSize(v.width, v.height);
    return sprite;
}

float borderWidth(const ComputedStyle& s, int side, float slice, float basis) {
    const BorderImage& bi = s.borderImage;
    // A unitless width multiplies the border width; auto takes the slice.
    if (bi.widthFactor[side] > 0.f) return bi.widthFactor[side] * s.usedBorder(Side(side));
    if (bi.width[side].isAuto()) return slice;
    return bi.width[side].resolveOrZero(basis);
}

}  // namespace

std::shared_ptr<gfx::Container> ImageFill::background(const ComputedStyle& s, const gfx::Texture& t, const Box& border,
                                                      const Box& padding) {
    const float nw = t.width(), nh = t.height();
    if (nw <= 0.f || nh <= 0.f || padding.width <= 0.f || padding.height <= 0.f) return nullptr;
    const gfx::Point size = drawnSize(s, nw, nh, padding.width, padding.height);
    // Written as negated comparisons so that a NaN size is turned away too.
    if (!(size.x > 0.f) || !(size.y > 0.f)) return nullptr;
    // Percentages apply to the space left over, not to the box: 50% with a 40 wide picture in a
    // 100 wide box gives an offset of 30. The space is negative when the picture is larger than
    // the box.
    const float x = padding.x + s.backgroundPosition[0].resolveOrZero(padding.width - size.x);
    const float y = padding.y + s.backgroundPosition[1].resolveOrZero(padding.height - size.y);
    const gfx::Rectangle area{border.x, border.y, border.width, border.height};
    const bool rx = s.backgroundRepeat == BackgroundRepeat::Repeat || s.backgroundRepeat == BackgroundRepeat::RepeatX;
    const bool ry = s.backgroundRepeat == BackgroundRepeat::Repeat || s.backgroundRepeat == BackgroundRepeat::RepeatY;
    if (!rx && !ry) return clippedSprite(t, {x, y, size.x, size.y}, area);
    // The band the tiles cover: the whole painting area along a repeating axis, one picture along the other.
    const gfx::Rectangle band = intersect(area, {rx ? area.x : x, ry ? area.y : y, rx ? area.width : size.x, ry ? area.height : size.y});
    if (band.width <= 0.f || band.height <= 0.f) return nullptr;
    auto tiles = gfx::TilingSprite::create(t, band.width, band.height);
    tiles->setPosition(band.x, band.y);
    tiles->setTileScale(size.x / nw, size.y / nh);
    // The tile offset is relative to the sprite, so the band's corner is subtracted to keep one
    // tile exactly at x, y. On a clipped axis that does not repeat, the offset is negative and
    // hides the cut-off part.
    tiles->setTilePosition(x - band.x, y - band.y);
    return tiles;
}

// `from` is in the source's coordinates, with the texture's frame offset already added; `to` is in
// the node's. Empty or negative rectangles yield null, which borderImage() relies on to drop
// cells.
std::shared_ptr<gfx::Container> ImageFill::piece(const gfx::Texture& t, gfx::Rectangle from, gfx::Rectangle to,
                                                 ImageRepeat repeatX, ImageRepeat repeatY) {
    if (from.width <= 0.f || from.height <= 0.f || to.width <= 0.f || to.height <= 0.f) return nullptr;
    gfx::Texture part(t.source(), from);
    if (repeatX == ImageRepeat::Stretch && repeatY == ImageRepeat::Stretch) {
        auto sprite = gfx::Sprite::create(part);
        sprite->setPosition(to.x, to.y);
        sprite->setSize(to.width, to.height);
        return sprite;
    }
    // A repeating edge keeps the tile's aspect, scaled to the edge's thickness.
    auto tileSize = [](ImageRepeat mode, float tile, float room) {
        if (mode == ImageRepeat::Stretch) return room;
        // Round resizes the tile so that a whole number fits: a tile of 30 in a room of 100 gives
        // 3 tiles of 33.3. The minimum of 1 prevents a division by zero when the tile is more than
        // twice the room.
        if (mode == ImageRepeat::Round) return room / std::max(1.f, std::round(room / tile));
        return tile;
    };
    const float baseX = repeatX == ImageRepeat::Stretch ? to.width : from.width * (to.height / from.height);
    const float baseY = repeatY == ImageRepeat::Stretch ? to.height : from.height * (to.width / from.width);
    // A 40x10 slice on an edge 200 long and 20 thick has a natural tile width of 40 * 20 / 10 =
    // 80. Repeat keeps 80; Round fits 3 tiles of 66.7.
    const float tw = tileSize(repeatX, repeatY == ImageRepeat::Stretch ? baseX : from.width * (to.height / from.height), to.width);
    const float th = tileSize(repeatY, repeatX == ImageRepeat::Stretch ? baseY : from.height * (to.width / from.width), to.height);
    auto tiles = gfx::TilingSprite::create(part, to.width, to.height);
    tiles->setPosition(to.x, to.y);
    tiles->setTileScale(tw / from.width, th / from.height);
    // Repeated tiles are centred on the edge, as CSS places them.
    const float px = repeatX == ImageRepeat::Repeat || repeatX == ImageRepeat::Space ? (to.width - tw) / 2.f : 0.f;
    // Tiles that fill the room exactly need no offset. A tile of 80 in a room of 200 starts at 60,
    // leaving equal cut tiles at both ends.
    const float py = repeatY == ImageRepeat::Repeat || repeatY == ImageRepeat::Space ? (to.height - th) / 2.f : 0.f;
    tiles->setTilePosition(px, py);
    return tiles;
}

std::shared_ptr<gfx::Container> ImageFill::borderImage(const ComputedStyle& s, const gfx::Texture& t, const Box& b) {
    const float nw = t.width(), nh = t.height();
    if (nw <= 0.f || nh <= 0.f || b.width <= 0.f || b.height <= 0.f) return nullptr;
    const BorderImage& bi = s.borderImage;
    std::array<float, 4> sl{};
    for (int i = 0; i < 4; ++i) {
        const float basis = (i == kTop || i == kBottom) ? nh : nw;
        // Each slice is clamped on its own, so opposite slices can still overlap: 20 and 20 on a
        // picture 30 wide leave a middle of -10, and piece() drops those cells.
        sl[i] = std::clamp(bi.slicePercent ? bi.slice[i] * basis : bi.slice[i], 0.f, basis);
    }
    std::array<float, 4> w{};
    for (int i = 0; i < 4; ++i) w[i] = std::max(0.f, borderWidth(s, i, sl[i], (i == kTop || i == kBottom) ? b.height : b.width));
    // Widths that do not fit are scaled down together.
    const float f = std::min({1.f, b.width / std::max(w[kLeft] + w[kRight], 1e-3f), b.height / std::max(w[kTop] + w[kBottom], 1e-3f)});
    for (float& v : w) v *= f;
    // Four cut positions per axis, in the texture and in the box; cell i lies between positions i
    // and i + 1.
    const float sx[4] = {0, sl[kLeft], nw - sl[kRight], nw}, sy[4] = {0, sl[kTop], nh - sl[kBottom], nh};
    const float dx[4] = {b.x, b.x + w[kLeft], b.x + b.width - w[kRight], b.x + b.width};
    const float dy[4] = {b.y, b.y + w[kTop], b.y + b.height - w[kBottom], b.y + b.height};
    auto group = gfx::Container::create();
    const gfx::Rectangle frame = t.frame();
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !bi.fill) continue;
            const gfx::Rectangle from{frame.x + sx[col], frame.y + sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const gfx::Rectangle to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Corners stretch on both axes, edges repeat only along their length, and the centre
            // follows both modes.
            const ImageRepeat rx = col == 1 ? bi.repeatX : ImageRepeat::Stretch;
            const ImageRepeat ry = row == 1 ? bi.repeatY : ImageRepeat::Stretch;
            if (auto p = piece(t, from, to, rx, ry)) group->addChild(p);
        }
    return group;
}

}  // namespace platform::ui::paint
