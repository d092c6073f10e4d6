/*
 * Builds a 4 x 5 colour matrix and applies it, on the CPU for one colour and in a shader for a
 * texture. The helpers each fill a matrix and pass it to setMatrix, which replaces or composes
 * matrix_. apply and the shader repeat the same recolouring steps, so a change to one belongs in
 * the other, and writeUniforms must keep to the uniform names the shader declares.
 */
#include "platform/gfx/scene/ColorMatrixFilter.h"

#include <algorithm>

namespace platform::gfx {

void ColorMatrixFilter::setMatrix(const Matrix& m, bool multiply) {
    if (!multiply) {
        matrix_ = m;
        return;
    }
    // m after the current matrix: both as 5 x 5 with a last row of (0, 0, 0, 0, 1).
    Matrix out{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            // Only column 4 meets the 1 in the implied last row, so m's own offset joins there. A
            // row of m scaling by 2 with offset 0.1, over a current offset of 0.3, gives 0.1 + 2 *
            // 0.3 = 0.7.
            float sum = c == 4 ? m[r * 5 + 4] : 0.f;
            for (int k = 0; k < 4; ++k) sum += m[r * 5 + k] * matrix_[k * 5 + c];
            out[r * 5 + c] = sum;
        }
    matrix_ = out;
}

void ColorMatrixFilter::brightness(float b, bool multiply) {
    setMatrix({b, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, 1, 0}, multiply);
}

void ColorMatrixFilter::greyscale(float amount, bool multiply) {
    const float t = std::clamp(amount, 0.f, 1.f), k = 1 - t;
    // The weights in each row sum to 1, so greys keep their value. At amount 0.5 pure red becomes
    // (0.6063, 0.1063, 0.1063).
    const float lr = 0.2126f * t, lg = 0.7152f * t, lb = 0.0722f * t;
    setMatrix({lr + k, lg, lb, 0, 0, lr, lg + k, lb, 0, 0, lr, lg, lb + k, 0, 0, 0, 0, 0, 1, 0}, multiply);
}

void ColorMatrixFilter::tint(std::uint32_t rgb, bool multiply) {
    const float r = float(rgb >> 16 & 0xFF) / 255, g = float(rgb >> 8 & 0xFF) / 255, b = float(rgb & 0xFF) / 255;
    setMatrix({r, 0, 0, 0, 0, 0, g, 0, 0, 0, 0, 0, b, 0, 0, 0, 0, 0, 1, 0}, multiply);
}

std::array<float, 4> ColorMatrixFilter::apply(const std::array<float, 4>& c) const {
    std::array<float, 4> out{};
    for (int r = 0; r < 4; ++r) {
        float v = matrix_[r * 5 + 4];
        for (int k = 0; k < 4; ++k) v += matrix_[r * 5 + k] * c[k];
        out[r] = std::clamp(v, 0.f, 1.f);
    }
    // The blend covers the colours only: the output alpha is the matrix's in full, whatever alpha_
    // is.
    for (int k = 0; k < 3; ++k) out[k] = c[k] + (out[k] - c[k]) * alpha_;
    return out;
}

std::string ColorMatrixFilter::fragmentSource() const {
    // The sampled colour is premultiplied, so it is divided by its alpha before the matrix and
    // multiplied by the new alpha after it. Zero alpha skips the division.
    return R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform mat4 uMatrix;
uniform vec4 uOffset;
uniform float uAlpha;
out vec4 fragColor;
void main() {
    vec4 c = texture(uSampler, vTextureCoord);
    if (c.a > 0.0) c.rgb /= c.a;
    vec4 r = clamp(uMatrix * c + uOffset, 0.0, 1.0);
    vec3 rgb = mix(c.rgb, r.rgb, uAlpha);
    fragColor = vec4(rgb * r.a, r.a);
}
)";
}

void ColorMatrixFilter::writeUniforms(const FilterInput&, UniformSink& sink) {
    float m[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r * 4 + c] = matrix_[r * 5 + c];
    const float offset[4] = {matrix_[4], matrix_[9], matrix_[14], matrix_[19]};
    sink.setMatrix4(0, "uMatrix", m);
    sink.setFloats(1, "uOffset", 4, offset);
    sink.setFloats(2, "uAlpha", 1, &alpha_);
}

}  // namespace platform::gfx
