#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/scene/Filter.h"
#include "platform/gfx/scene/TextureSource.h"

namespace platform::gfx {

// A filter from fragment-shader text and named uniforms. The text reads the
// input as `uniform sampler2D uSampler` at `in vec2 vTextureCoord` and writes
// `out vec4` premultiplied colours; text without a #version line, or with
// #version 100, is taken as the web's GLSL ES 1.00 (varying, texture2D,
// gl_FragColor) and adapted.
// Uniform values are kept by name and sent at each pass; their locations are
// looked up once. A uniform the program lacks is kept and ignored. Text that
// does not build is logged once and the filter is skipped.
class ShaderFilter : public Filter {
public:
    static std::shared_ptr<ShaderFilter> create(std::string fragmentSource, std::string name = "shader filter") {
        return std::shared_ptr<ShaderFilter>(new ShaderFilter(std::move(fragmentSource), std::move(name)));
    }

    // float, vec2, vec3 or vec4 by the number of values given.
    void setUniform(std::string_view name, float x);
    void setUniform(std::string_view name, float x, float y);
    void setUniform(std::string_view name, float x, float y, float z);
    void setUniform(std::string_view name, float x, float y, float z, float w);
    // int or bool.
    void setInt(std::string_view name, int value);
    // A vec3 of 0xRRGGBB's channels in 0..1.
    void setColor(std::string_view name, std::uint32_t rgb);
    // A sampler2D; repeat makes the texture wrap around instead of clamping at its edges.
    void setTexture(std::string_view name, std::shared_ptr<TextureSource> texture, bool repeat = false);
    // The values last set under a name (empty when none).
    std::vector<float> uniform(std::string_view name) const;

    // Runs before each pass with the input frame, to set uniforms that depend on it.
    void setOnApply(std::function<void(ShaderFilter&, const FilterInput&)> onApply) { onApply_ = std::move(onApply); }

    // The text as given, adapted (see adaptSource).
    std::string fragmentSource() const override { return adaptSource(source_); }
    std::string name() const override { return name_; }
    void writeUniforms(const FilterInput& input, UniformSink& sink) override;

    // The text as given, adapted to this renderer's GLSL when it has no #version line.
    static std::string adaptSource(const std::string& source);

private:
    ShaderFilter(std::string source, std::string name) : source_(std::move(source)), name_(std::move(name)) {}
    enum class Kind : std::uint8_t { Float, Int, Texture };
    struct Uniform {
        std::string name;
        Kind kind = Kind::Float;
        int count = 0;
        std::array<float, 4> values{};
        std::shared_ptr<TextureSource> texture;
        bool repeat = false;
    };
    Uniform& slot(std::string_view name, Kind kind);
    void setFloats(std::string_view name, int count, std::array<float, 4> values);

    std::string source_, name_;
    std::vector<Uniform> uniforms_;
    std::function<void(ShaderFilter&, const FilterInput&)> onApply_;
};

}  // namespace platform::gfx
