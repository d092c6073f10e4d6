/*
 * Each shadow goes through a float mask of coverage sampled at pixel centres, a Gaussian blur, and
 * a conversion to RGBA bytes in one colour. The outer path blurs the shifted and spread shape,
 * then removes the part under the casting box. The inset path blurs the inverse of a hole, with a
 * margin round it, then crops and clips the result to the padding box. Both clip after the blur,
 * so the edge of the box itself stays sharp.
 */
#include "platform/ui/paint/ShadowImage.h"

#include <algorithm>
#include <cmath>

namespace platform::ui::paint {
namespace {

// Shadows larger than this are cut: a runaway value must not allocate gigabytes.
constexpr int kMaxSide = 4096;

int reachOf(float blur) { return int(std::ceil(std::max(blur, 0.f))) + 1; }

}  // namespace

void ShadowImage::blur(std::vector<float>& mask, int w, int h, float radius) {
    if (radius <= 0.f) return;
    const float sigma = radius / 2.f;
    // The kernel stops three standard deviations from its centre: radius 4 gives sigma 2, k 6 and
    // 13 weights.
    const int k = int(std::ceil(sigma * 3.f));
    std::vector<float> kernel(std::size_t(2 * k + 1));
    float sum = 0.f;
    for (int i = -k; i <= k; ++i) sum += kernel[std::size_t(i + k)] = std::exp(-float(i * i) / (2.f * sigma * sigma));
    // Weights that sum to 1 keep an evenly covered area at its value after the blur.
    for (float& v : kernel) v /= sum;
    // The horizontal pass needs its own target: written in place, it would feed pixels already
    // blurred into their neighbours. The vertical pass then reads tmp and may overwrite mask.
    std::vector<float> tmp(mask.size());
    // Outside the picture counts as the nearest edge pixel: the caller made the margin wide enough.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0.f;
            for (int i = -k; i <= k; ++i) acc += kernel[std::size_t(i + k)] * mask[std::size_t(y * w + std::clamp(x + i, 0, w - 1))];
            tmp[std::size_t(y * w + x)] = acc;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc = 0.f;
            for (int i = -k; i <= k; ++i) acc += kernel[std::size_t(i + k)] * tmp[std::size_t(std::clamp(y + i, 0, h - 1) * w + x)];
            mask[std::size_t(y * w + x)] = acc;
        }
}

gfx::Image ShadowImage::colour(const std::vector<float>& alpha, int w, int h, Color c) {
    std::vector<std::uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4] = c.r;
        rgba[i * 4 + 1] = c.g;
        rgba[i * 4 + 2] = c.b;
        // Only alpha carries the mask, the colour channels stay unscaled: a mask of 0.5 with c.a
        // 200 stores 100.
        rgba[i * 4 + 3] = std::uint8_t(std::lround(std::clamp(alpha[i], 0.f, 1.f) * float(c.a)));
    }
    return gfx::Image(w, h, std::move(rgba));
}

gfx::Image ShadowImage::outer(const Box& border, const Radii& radii, const Shadow& s, gfx::Point& origin) {
    // A negative spread stops at half the shorter side, so the shape never gets a negative size: a
    // 20 by 10 box with spread -8 uses -5, giving 10 by 0 and so an empty image.
    const float spread = std::max(s.spread, -std::min(border.width, border.height) / 2.f);
    const Box shape{border.x - spread + s.x, border.y - spread + s.y, border.width + 2.f * spread,
                    border.height + 2.f * spread};
    const Radii shapeRadii = shrinkRadii(radii, {-spread, -spread, -spread, -spread});
    const int reach = reachOf(s.blur);
    // Rounding down to whole coordinates puts the samples at pixel centres; outer() adds the same
    // origin again when it cuts out the box.
    origin = {std::floor(shape.x) - float(reach), std::floor(shape.y) - float(reach)};
    // The extra pixel covers the fraction dropped by the floor: a shape from 10.7 to 30.7 is 20
    // wide but touches 21 pixels.
    const int w = std::min(kMaxSide, int(std::ceil(shape.width)) + 2 * reach + 1);
    const int h = std::min(kMaxSide, int(std::ceil(shape.height)) + 2 * reach + 1);
    if (w <= 0 || h <= 0 || shape.width <= 0.f || shape.height <= 0.f) return {};
    std::vector<float> mask(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[std::size_t(y * w + x)] = coverage(origin.x + float(x) + 0.5f, origin.y + float(y) + 0.5f, shape, shapeRadii);
    blur(mask, w, h, s.blur);
    // The shadow shows only outside the box that casts it.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[std::size_t(y * w + x)] *= 1.f - coverage(origin.x + float(x) + 0.5f, origin.y + float(y) + 0.5f, border, radii);
    return colour(mask, w, h, s.color);
}

gfx::Image ShadowImage::inset(const Box& padding, const Radii& radii, const Shadow& s) {
    const int pw = std::min(kMaxSide, int(std::ceil(padding.width))), ph = std::min(kMaxSide, int(std::ceil(padding.height)));
    if (pw <= 0 || ph <= 0) return {};
    // A positive spread narrows the hole and so thickens the shadow: padding 100 wide with spread
    // 10 leaves a hole 80 wide.
    const Box hole{padding.x + s.spread + s.x, padding.y + s.spread + s.y, std::max(0.f, padding.width - 2.f * s.spread),
                   std::max(0.f, padding.height - 2.f * s.spread)};
    const Radii holeRadii = shrinkRadii(radii, {s.spread, s.spread, s.spread, s.spread});
    const int reach = reachOf(s.blur);
    // The mask is larger than the result so that the blur near the padding edge draws on real
    // shadow values beyond it.
    const int w = pw + 2 * reach, h = ph + 2 * reach;
    std::vector<float> mask(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = padding.x + float(x - reach) + 0.5f, py = padding.y + float(y - reach) + 0.5f;
            mask[std::size_t(y * w + x)] = 1.f - coverage(px, py, hole, holeRadii);
        }
    blur(mask, w, h, s.blur);
    std::vector<float> out(std::size_t(pw) * std::size_t(ph));
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            const float px = padding.x + float(x) + 0.5f, py = padding.y + float(y) + 0.5f;
            // Adding reach skips the margin, and the coverage factor trims the shadow to the
            // rounded padding corners.
            out[std::size_t(y * pw + x)] = mask[std::size_t((y + reach) * w + x + reach)] * coverage(px, py, padding, radii);
        }
    return colour(out, pw, ph, s.color);
}

}  // namespace platform::ui::paint
