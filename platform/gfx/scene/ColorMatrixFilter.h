#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/Filter.h"

namespace platform::gfx {

// Recolours through a 4 x 5 matrix on straight (not premultiplied) colours in
// 0..1: each output channel of r, g, b, a is a row's weights times (r, g, b, a)
// plus the row's fifth value. The helpers either replace the matrix or, with
// multiply, apply after the current one (a hit flash brightening a greyed sprite).
class ColorMatrixFilter : public Filter {
public:
    using Matrix = std::array<float, 20>;
    static std::shared_ptr<ColorMatrixFilter> create() { return std::shared_ptr<ColorMatrixFilter>(new ColorMatrixFilter); }
    static constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    void setMatrix(const Matrix& m, bool multiply = false);
    const Matrix& matrix() const { return matrix_; }
    void reset() { matrix_ = kIdentity; }
    // Scales r, g and b by b (1 leaves them, 0 is black, above 1 brightens).
    void brightness(float b, bool multiply = false);
    // Moves the colours towards their luminance: 0 leaves them, 1 is fully grey.
    void greyscale(float amount, bool multiply = false);
    // Multiplies the channels by the colour 0xRRGGBB.
    void tint(std::uint32_t rgb, bool multiply = false);
    // How much of the recoloured result shows over the original, 0..1.
    void setAlpha(float alpha) { alpha_ = alpha; }
    float alpha() const { return alpha_; }

    // The matrix applied to one straight colour (what the pass computes per pixel).
    std::array<float, 4> apply(const std::array<float, 4>& rgba) const;

    std::string fragmentSource() const override;
    std::string name() const override { return "colour matrix"; }
    void writeUniforms(const FilterInput& input, UniformSink& sink) override;

private:
    ColorMatrixFilter() = default;

    Matrix matrix_ = kIdentity;
    float alpha_ = 1;
};

}  // namespace platform::gfx
