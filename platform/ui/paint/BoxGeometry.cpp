/*
 * Computes the geometry of rounded boxes: radii fitted to a box, the same shape moved inwards, and
 * from these either outline points or the coverage of one pixel. usedRadii comes first, because
 * roundedOutline and coverage take the radii as given and do not check that they fit. shrinkBox
 * and shrinkRadii need the same side widths for box and corners to stay matched.
 */
#include "platform/ui/paint/BoxGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::ui::paint {

bool Radii::any() const {
    for (int i = 0; i < 4; ++i)
        if (x[i] > 0.f && y[i] > 0.f) return true;
    return false;
}

Radii usedRadii(const ComputedStyle& style, float width, float height) {
    Radii r;
    for (int i = 0; i < 4; ++i) {
        const Length& l = style.borderRadius[i];
        r.x[i] = std::max(0.f, l.resolveOrZero(width));
        r.y[i] = std::max(0.f, l.resolveOrZero(height));
        // A corner with one zero radius is square, so the other radius must not count in the
        // overlap sums below.
        if (r.x[i] == 0.f || r.y[i] == 0.f) r.x[i] = r.y[i] = 0.f;
    }
    // One factor for all corners, from the side whose radii overflow most.
    float f = 1.f;
    // Top radii of 80 and 60 on a width of 100 add up to 140, so f becomes 100/140 and they shrink
    // to about 57 and 43, which just fit.
    auto limit = [&](float sum, float side) {
        if (sum > side && sum > 0.f) f = std::min(f, side / sum);
    };
    limit(r.x[0] + r.x[1], width);
    limit(r.x[3] + r.x[2], width);
    limit(r.y[0] + r.y[3], height);
    limit(r.y[1] + r.y[2], height);
    for (int i = 0; i < 4; ++i) {
        r.x[i] *= f;
        r.y[i] *= f;
    }
    return r;
}

Radii shrinkRadii(const Radii& r, const std::array<float, 4>& s) {
    // Horizontal radii lose the left or right width, vertical ones the top or bottom.
    const float hx[4] = {s[kLeft], s[kRight], s[kRight], s[kLeft]};
    const float vy[4] = {s[kTop], s[kTop], s[kBottom], s[kBottom]};
    Radii out;
    for (int i = 0; i < 4; ++i) {
        // Square corners stay square even for negative widths, which make only round corners grow.
        const bool round = r.x[i] > 0.f && r.y[i] > 0.f;
        out.x[i] = round ? std::max(0.f, r.x[i] - hx[i]) : 0.f;
        out.y[i] = round ? std::max(0.f, r.y[i] - vy[i]) : 0.f;
    }
    return out;
}

Box shrinkBox(const Box& b, const std::array<float, 4>& s) {
    return {b.x + s[kLeft], b.y + s[kTop], std::max(0.f, b.width - s[kLeft] - s[kRight]),
            std::max(0.f, b.height - s[kTop] - s[kBottom])};
}

void roundedOutline(const Box& b, const Radii& r, std::vector<gfx::Point>& out) {
    out.clear();
    const float cx[4] = {b.x + r.x[0], b.x + b.width - r.x[1], b.x + b.width - r.x[2], b.x + r.x[3]};
    const float cy[4] = {b.y + r.y[0], b.y + r.y[1], b.y + b.height - r.y[2], b.y + b.height - r.y[3]};
    constexpr float kPi = std::numbers::pi_v<float>;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = kPi + corner * kPi / 2.f;  // left, up, right, down: clockwise on screen
        for (int i = 0; i < kCornerPoints; ++i) {
            // Dividing by one less than the count puts the last point exactly on the quarter's
            // end; nine points make steps of 11.25 degrees.
            const float a = start + (kPi / 2.f) * float(i) / float(kCornerPoints - 1);
            out.push_back({cx[corner] + r.x[corner] * std::cos(a), cy[corner] + r.y[corner] * std::sin(a)});
        }
    }
}

float coverage(float px, float py, const Box& b, const Radii& r) {
    const float right = b.x + b.width, bottom = b.y + b.height;
    // Signed distance to the nearest side: negative inside, positive outside.
    float d = std::max({b.x - px, px - right, b.y - py, py - bottom});
    // Inside a corner's square, the distance to the corner's ellipse decides.
    const bool left = px < b.x + b.width / 2.f, top = py < b.y + b.height / 2.f;
    const int corner = top ? (left ? 0 : 1) : (left ? 3 : 2);
    const float rx = r.x[corner], ry = r.y[corner];
    if (rx > 0.f && ry > 0.f) {
        const float ccx = left ? b.x + rx : right - rx, ccy = top ? b.y + ry : bottom - ry;
        const bool inCornerX = left ? px < ccx : px > ccx, inCornerY = top ? py < ccy : py > ccy;
        if (inCornerX && inCornerY) {
            const float nx = (px - ccx) / rx, ny = (py - ccy) / ry;
            // The distance in radius units is scaled back by the smaller radius: exact for
            // circles, approximate for ellipses.
            d = (std::sqrt(nx * nx + ny * ny) - 1.f) * std::min(rx, ry);
        }
    }
    // A centre on the edge gives 0.5; half a pixel inwards reaches 1, half a pixel outwards 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

}  // namespace platform::ui::paint
