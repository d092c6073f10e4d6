/*
 * Turns a parsed CSS filter list into renderer filter objects. The list is walked once and each
 * entry appends its own filter, so output order is list order and an empty list gives an empty
 * result. Colour effects become four rows of five matrix values, while a drop shadow becomes a
 * shader whose size-dependent uniforms are set when it is applied. Group opacity is a separate
 * entry point that the list walk does not use.
 */
#include "platform/ui/paint/CssFilters.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/scene/ColorMatrixFilter.h"
#include "platform/gfx/scene/ShaderFilter.h"

namespace platform::ui::paint {
namespace {

using Matrix = gfx::ColorMatrixFilter::Matrix;

// The filter-effects matrices, with amount a in 0..1 (1 is the full effect).
Matrix grayscale(float a) {
    // k is the share of the original colour kept: a = 1 gives k = 0 and three equal rows, a = 0
    // gives k = 1 and the identity (0.2126 + 0.7874 = 1). Without the clamp, a above 1 would make
    // k negative.
    const float k = 1.f - std::clamp(a, 0.f, 1.f);
    return {0.2126f + 0.7874f * k, 0.7152f - 0.7152f * k, 0.0722f - 0.0722f * k, 0, 0,
            0.2126f - 0.2126f * k, 0.7152f + 0.2848f * k, 0.0722f - 0.0722f * k, 0, 0,
            0.2126f - 0.2126f * k, 0.7152f - 0.7152f * k, 0.0722f + 0.9278f * k, 0, 0,
            0, 0, 0, 1, 0};
}

Matrix sepia(float a) {
    const float k = 1.f - std::clamp(a, 0.f, 1.f);
    return {0.393f + 0.607f * k, 0.769f - 0.769f * k, 0.189f - 0.189f * k, 0, 0,
            0.349f - 0.349f * k, 0.686f + 0.314f * k, 0.168f - 0.168f * k, 0, 0,
            0.272f - 0.272f * k, 0.534f - 0.534f * k, 0.131f + 0.869f * k, 0, 0,
            0, 0, 0, 1, 0};
}

// The 81 taps reach uBlur scene units each way along both axes; at zero blur they coincide and the
// edge stays hard. The shadow is premultiplied and shows only where the source is not opaque.
constexpr const char* kDropShadow = R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform vec2 uOffset;   // texture coordinates
uniform vec2 uUnit;     // texture coordinates per scene unit
uniform float uBlur;    // scene units
uniform vec4 uColor;    // straight colour
out vec4 fragColor;
void main() {
    vec4 src = texture(uSampler, vTextureCoord);
    float a = 0.0, total = 0.0;
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j) {
            float w = exp(-float(i * i + j * j) / 8.0);
            vec2 step = vec2(float(i), float(j)) * (uBlur / 4.0) * uUnit;
            a += w * texture(uSampler, vTextureCoord - uOffset + step).a;
            total += w;
        }
    a /= total;
    vec4 shadow = vec4(uColor.rgb * uColor.a, uColor.a) * a;
    fragColor = src + shadow * (1.0 - src.a);
}
)";

}  // namespace

std::shared_ptr<gfx::Filter> CssFilters::dropShadow(const Shadow& s) {
    auto filter = gfx::ShaderFilter::create(kDropShadow, "drop shadow");
    // Room for the shadow on every side, whatever the offset's sign: x 10, y -4, blur 6 gives 17.
    filter->padding = std::max(std::abs(s.x), std::abs(s.y)) + s.blur + 1.f;
    filter->setUniform("uBlur", std::max(s.blur, 0.f));
    filter->setUniform("uColor", s.color.r / 255.f, s.color.g / 255.f, s.color.b / 255.f, s.color.a / 255.f);
    filter->setUniform("uUnit", 0.f, 0.f);
    filter->setUniform("uOffset", 0.f, 0.f);
    const float dx = s.x, dy = s.y;
    // The frame size is known only here. Offsets are captured by value because the filter can
    // outlive s; in a frame 200 wide, dx 10 becomes 0.05.
    filter->setOnApply([dx, dy](gfx::ShaderFilter& f, const gfx::FilterInput& in) {
        const float ux = in.frame.width > 0 ? 1.f / in.frame.width : 0.f, uy = in.frame.height > 0 ? 1.f / in.frame.height : 0.f;
        f.setUniform("uUnit", ux, uy);
        f.setUniform("uOffset", dx * ux, dy * uy);
    });
    return filter;
}

std::shared_ptr<gfx::Filter> CssFilters::opacity(float opacity) {
    auto m = gfx::ColorMatrixFilter::create();
    Matrix alpha = gfx::ColorMatrixFilter::kIdentity;
    // Index 18 is row 3, column 3 (3 * 5 + 3): output alpha from input alpha.
    alpha[18] = opacity;
    m->setMatrix(alpha);
    return m;
}

std::vector<std::shared_ptr<gfx::Filter>> CssFilters::build(const std::vector<Filter>& filters) {
    std::vector<std::shared_ptr<gfx::Filter>> out;
    for (const Filter& f : filters) {
        switch (f.kind) {
            case Filter::Kind::Brightness: {
                auto m = gfx::ColorMatrixFilter::create();
                m->brightness(std::max(f.amount, 0.f));
                out.push_back(m);
                break;
            }
            case Filter::Kind::Grayscale: {
                auto m = gfx::ColorMatrixFilter::create();
                m->setMatrix(grayscale(f.amount));
                out.push_back(m);
                break;
            }
            case Filter::Kind::Sepia: {
                auto m = gfx::ColorMatrixFilter::create();
                m->setMatrix(sepia(f.amount));
                out.push_back(m);
                break;
            }
            case Filter::Kind::DropShadow: out.push_back(dropShadow(f.shadow)); break;
        }
    }
    return out;
}

}  // namespace platform::ui::paint
