/*
 * Adapts fragment-shader text and keeps named uniforms to hand to a sink at each pass. The setters
 * go through slot, which finds or adds the entry for a name, and writeUniforms later walks the
 * entries and picks the sink call by kind. The callback set with setOnApply runs first in a pass,
 * so values it sets go out in that same pass. A texture that is not ready is left out of the pass.
 */
#include "platform/gfx/scene/ShaderFilter.h"

#include <regex>


namespace platform::gfx {

std::string ShaderFilter::adaptSource(const std::string& source) {
    static const std::regex webVersion(R"(#version\s+100[^\n]*)");
    // Text with a version other than 100, such as #version 330 core, is returned untouched.
    if (source.find("#version") != std::string::npos && !std::regex_search(source, webVersion)) return source;
    // The old line has to go because GLSL wants #version ahead of any other code, and a new one is
    // put in front below.
    std::string s = std::regex_replace(source, webVersion, "");
    // The word boundaries leave longer identifiers alone: varying becomes in, but varyingColor
    // stays.
    s = std::regex_replace(s, std::regex(R"(\bvarying\b)"), "in");
    s = std::regex_replace(s, std::regex(R"(\btexture2D\b)"), "texture");
    s = std::regex_replace(s, std::regex(R"(\bgl_FragColor\b)"), "fragColor");
    return "#version 330 core\nout vec4 fragColor;\n" + s;
}

// The reference holds only until another name is added, since growing the vector may move its
// entries. Reusing a name changes its kind in place and keeps its position.
ShaderFilter::Uniform& ShaderFilter::slot(std::string_view name, Kind kind) {
    for (Uniform& u : uniforms_)
        if (u.name == name) {
            u.kind = kind;
            return u;
        }
    Uniform& u = uniforms_.emplace_back();
    u.name = name;
    u.kind = kind;
    return u;
}

void ShaderFilter::setFloats(std::string_view name, int count, std::array<float, 4> values) {
    Uniform& u = slot(name, Kind::Float);
    u.count = count;
    u.values = values;
}

void ShaderFilter::setUniform(std::string_view name, float x) { setFloats(name, 1, {x}); }
void ShaderFilter::setUniform(std::string_view name, float x, float y) { setFloats(name, 2, {x, y}); }
void ShaderFilter::setUniform(std::string_view name, float x, float y, float z) { setFloats(name, 3, {x, y, z}); }
void ShaderFilter::setUniform(std::string_view name, float x, float y, float z, float w) {
    setFloats(name, 4, {x, y, z, w});
}

void ShaderFilter::setInt(std::string_view name, int value) {
    Uniform& u = slot(name, Kind::Int);
    u.count = 1;
    u.values[0] = float(value);
}

void ShaderFilter::setColor(std::string_view name, std::uint32_t rgb) {
    // For example, 0xFF8000 becomes 1, about 0.502, and 0.
    setUniform(name, float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255);
}

void ShaderFilter::setTexture(std::string_view name, std::shared_ptr<TextureSource> texture, bool repeat) {
    Uniform& u = slot(name, Kind::Texture);
    u.texture = std::move(texture);
    u.repeat = repeat;
    // A count of 0 makes uniform() return an empty list for a texture, even if the name held
    // floats before.
    u.count = 0;
}

std::vector<float> ShaderFilter::uniform(std::string_view name) const {
    for (const Uniform& u : uniforms_)
        if (u.name == name) return {u.values.begin(), u.values.begin() + u.count};
    return {};
}

void ShaderFilter::writeUniforms(const FilterInput& input, UniformSink& sink) {
    if (onApply_) onApply_(*this, input);
    // The index doubles as the slot number. Entries are never removed or reordered, so a name
    // keeps its slot from pass to pass.
    for (std::size_t i = 0; i < uniforms_.size(); ++i) {
        const Uniform& u = uniforms_[i];
        const int slot = int(i);
        if (u.kind == Kind::Int) sink.setInt(slot, u.name.c_str(), int(u.values[0]));
        else if (u.kind == Kind::Float) sink.setFloats(slot, u.name.c_str(), u.count, u.values.data());
        else if (u.texture && u.texture->state() == TextureSource::State::Ready)
            sink.setTexture(slot, u.name.c_str(), *u.texture, u.repeat);
    }
}

}  // namespace platform::gfx
