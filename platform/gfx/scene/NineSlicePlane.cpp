/*
 * Draws a texture as a 3 x 3 grid of quads by cutting the frame and the plane at matching places
 * along both axes. cutsFor turns two opposite borders into four cut positions in the frame and
 * four on the plane, and draw pairs neighbouring cuts into source and target rectangles. The size
 * comes from width() and height(), which follow the texture's frame until setSize is called, so
 * drawing and bounds agree on it.
 */
#include "platform/gfx/scene/NineSlicePlane.h"

#include <algorithm>

#include "platform/gfx/scene/DrawSink.h"

namespace platform::gfx {
namespace {

// Border sizes in the frame's pixels (clamped so they do not overlap) and on screen
// (shrunk together when the plane is too small for both).
struct Cuts {
    float source[4], placed[4];
};

Cuts cutsFor(float frameSize, float planeSize, float start, float end) {
    start = std::clamp(start, 0.f, frameSize);
    // The start border is clamped first, so when the two overlap within the frame it is the end
    // border that gives way.
    end = std::clamp(end, 0.f, frameSize - start);
    // With a frame of 30, a plane of 10 and borders of 10 and 10, shrink is 0.5: the source cuts
    // are 0, 10, 20, 30 and the placed cuts 0, 5, 5, 10, which leaves the middle with no width.
    const float shrink = start + end > planeSize && start + end > 0 ? planeSize / (start + end) : 1;
    return {{0, start, frameSize - end, frameSize}, {0, start * shrink, planeSize - end * shrink, planeSize}};
}

}  // namespace

NineSlicePlane::NineSlicePlane(Texture texture, float left, float top, float right, float bottom)
    : texture_(std::move(texture)) {
    setBorders(left, top, right, bottom);
}

void NineSlicePlane::setBorders(float left, float top, float right, float bottom) {
    // Only negatives are removed here; the upper limit depends on the frame, so cutsFor applies it
    // at draw time.
    left_ = std::max(left, 0.f), top_ = std::max(top, 0.f), right_ = std::max(right, 0.f),
    bottom_ = std::max(bottom, 0.f);
}

void NineSlicePlane::setSize(float width, float height) {
    size_ = {std::max(width, 0.f), std::max(height, 0.f)};
    sized_ = true;
}

float NineSlicePlane::width() const { return sized_ ? size_.x : texture_.width(); }
float NineSlicePlane::height() const { return sized_ ? size_.y : texture_.height(); }

std::optional<Rectangle> NineSlicePlane::contentBounds() const {
    if (!texture_.ready() || width() <= 0 || height() <= 0) return std::nullopt;
    return Rectangle{0, 0, width(), height()};
}

void NineSlicePlane::draw(DrawSink& sink) const {
    const Rectangle f = texture_.frame();
    const float w = width(), h = height();
    if (f.width <= 0 || f.height <= 0 || w <= 0 || h <= 0) return;
    const Cuts cx = cutsFor(f.width, w, left_, right_), cy = cutsFor(f.height, h, top_, bottom_);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const Rectangle local{cx.placed[col], cy.placed[row], cx.placed[col + 1] - cx.placed[col],
                                  cy.placed[row + 1] - cy.placed[row]};
            const Rectangle part{f.x + cx.source[col], f.y + cy.source[row], cx.source[col + 1] - cx.source[col],
                                 cy.source[row + 1] - cy.source[row]};
            // A border of 0 or a middle squeezed out by shrinking gives an empty cell, so fewer
            // than nine quads may be drawn.
            if (local.width <= 0 || local.height <= 0 || part.width <= 0 || part.height <= 0) continue;
            sink.drawQuad(*texture_.source(), part, worldTransform(), local, tint_, worldAlpha(), blendMode_);
        }
}

}  // namespace platform::gfx
