/*
 * Draws a texture repeated over an area that the anchor places around the sprite's origin. draw()
 * picks one of two paths: a frame as large as its source goes out as a single quad with texture
 * repeat switched on, and a smaller frame goes to drawTiles(), which clips one quad per repeat.
 * Both paths use the same size, tile position and tile scale.
 */
#include "platform/gfx/scene/TilingSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/scene/DrawSink.h"

namespace platform::gfx {

TilingSprite::TilingSprite(Texture texture, float width, float height)
    : texture_(std::move(texture)), size_{width, height} {}

std::optional<Rectangle> TilingSprite::contentBounds() const {
    if (!texture_.ready() || size_.x <= 0 || size_.y <= 0) return std::nullopt;
    return Rectangle{-anchor_.x * size_.x, -anchor_.y * size_.y, size_.x, size_.y};
}

void TilingSprite::draw(DrawSink& sink) const {
    const Rectangle f = texture_.frame();
    const float sx = tileScale_.x, sy = tileScale_.y;
    // A zero scale would divide by zero below, and in drawTiles() it would give a step of 0.
    if (f.width <= 0 || f.height <= 0 || size_.x <= 0 || size_.y <= 0 || sx == 0 || sy == 0) return;
    const Rectangle area{-anchor_.x * size_.x, -anchor_.y * size_.y, size_.x, size_.y};
    TextureSource& source = *texture_.source();
    const bool whole = f.width == float(source.width()) && f.height == float(source.height());
    if (!whole) return drawTiles(sink, f, area);
    source.repeat = true;
    // Texture pixels under the area: the pattern starts at the tile position, one repeat per scaled texture.
    const Rectangle texels{-tilePosition_.x / sx, -tilePosition_.y / sy, size_.x / sx, size_.y / sy};
    sink.drawQuad(source, texels, worldTransform(), area, tint_, worldAlpha(), blendMode_);
}

void TilingSprite::drawTiles(DrawSink& sink, Rectangle frame, Rectangle area) const {
    const float tileW = std::abs(frame.width * tileScale_.x), tileH = std::abs(frame.height * tileScale_.y);
    // Starts on the last tile edge at or before the area, so no gap opens at its left border. With
    // 32-pixel tiles, position 10 starts at 10 - 32 = -22 from the area's edge, and position -10
    // starts at -10.
    const float startX = area.x + std::fmod(tilePosition_.x, tileW) - (std::fmod(tilePosition_.x, tileW) > 0 ? tileW : 0);
    const float startY = area.y + std::fmod(tilePosition_.y, tileH) - (std::fmod(tilePosition_.y, tileH) > 0 ? tileH : 0);
    const float right = area.x + area.width, bottom = area.y + area.height;
    int tiles = 0;
    for (float y = startY; y < bottom && tiles < kMaxTiles; y += tileH)
        for (float x = startX; x < right && tiles < kMaxTiles; x += tileW, ++tiles) {
            // The tile clipped to the area, and the matching part of the frame.
            const float x0 = std::max(x, area.x), y0 = std::max(y, area.y);
            const float x1 = std::min(x + tileW, right), y1 = std::min(y + tileH, bottom);
            if (x1 <= x0 || y1 <= y0) continue;
            // A 32-wide tile starting 22 pixels before the area skips 22/32 of the frame and shows
            // the remaining 10/32.
            const Rectangle part{frame.x + (x0 - x) / tileW * frame.width, frame.y + (y0 - y) / tileH * frame.height,
                                 (x1 - x0) / tileW * frame.width, (y1 - y0) / tileH * frame.height};
            sink.drawQuad(*texture_.source(), part, worldTransform(), {x0, y0, x1 - x0, y1 - y0}, tint_,
                             worldAlpha(), blendMode_);
        }
}

}  // namespace platform::gfx
