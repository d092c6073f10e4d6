/*
 * Turns shader text and named values into what a filter pass needs. The setters store values in
 * uniforms_ through slot() without touching GL, so they can run before a program exists.
 * applyUniforms() then runs the callback, finds locations and sends the values to the program,
 * which must already be in use.
 */
#include "platform/gfx/ShaderFilter.h"

#include <epoxy/gl.h>

#include <regex>

#include "platform/gfx/Batcher.h"
#include "platform/gfx/ShaderProgram.h"

namespace platform::gfx {

std::string ShaderFilter::adaptSource(const std::string& source) {
    static const std::regex webVersion(R"(#version\s+100[^\n]*)");
    // Text with another version, such as #version 300 es, passes through unchanged.
    if (source.find("#version") != std::string::npos && !std::regex_search(source, webVersion)) return source;
    std::string s = std::regex_replace(source, webVersion, "");
    // Word boundaries keep longer identifiers intact: texture2D becomes texture, but myTexture2D
    // stays.
    s = std::regex_replace(s, std::regex(R"(\bvarying\b)"), "in");
    s = std::regex_replace(s, std::regex(R"(\btexture2D\b)"), "texture");
    s = std::regex_replace(s, std::regex(R"(\bgl_FragColor\b)"), "fragColor");
    return "#version 330 core\nout vec4 fragColor;\n" + s;
}

// Finds or adds the entry for a name. A change of kind keeps the cached location, which depends on
// the name alone. The reference holds until the next new name, since emplace_back may move the
// entries.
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
    // 0xFF8000 gives 1, about 0.502 and 0.
    setUniform(name, float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255);
}

void ShaderFilter::setTexture(std::string_view name, std::shared_ptr<TextureSource> texture, bool repeat) {
    Uniform& u = slot(name, Kind::Texture);
    u.texture = std::move(texture);
    u.repeat = repeat;
    // A zero count makes uniform() return an empty list for textures.
    u.count = 0;
}

std::vector<float> ShaderFilter::uniform(std::string_view name) const {
    for (const Uniform& u : uniforms_)
        if (u.name == name) return {u.values.begin(), u.values.begin() + u.count};
    return {};
}

void ShaderFilter::applyUniforms(ShaderProgram& program, const FilterInput& input, Batcher& batcher,
                                 int firstFreeUnit) {
    // Must come before the loop: the callback may add uniforms, which would invalidate the
    // iteration.
    if (onApply_) onApply_(*this, input);
    int unit = firstFreeUnit;
    for (Uniform& u : uniforms_) {
        // A name the program lacks gets -1, so it is neither looked up again nor sent. The cached
        // location ties this filter to one program.
        if (u.location == -2) u.location = program.uniform(u.name.c_str());
        if (u.location < 0) continue;
        if (u.kind == Kind::Int) {
            glUniform1i(u.location, int(u.values[0]));
            continue;
        }
        if (u.kind == Kind::Float) {
            const float* v = u.values.data();
            switch (u.count) {
                case 1: glUniform1f(u.location, v[0]); break;
                case 2: glUniform2f(u.location, v[0], v[1]); break;
                case 3: glUniform3f(u.location, v[0], v[1], v[2]); break;
                case 4: glUniform4f(u.location, v[0], v[1], v[2], v[3]); break;
            }
            continue;
        }
        // A texture that is not ready takes no unit, and its sampler keeps its earlier value.
        if (!u.texture || u.texture->state() != TextureSource::State::Ready) continue;
        batcher.ensureUploaded(*u.texture);
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        glBindTexture(GL_TEXTURE_2D, u.texture->gpuName());
        // Wrapping belongs to the texture object, so it is set at each pass in case another user
        // of the texture chose differently.
        const GLint wrap = u.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // With firstFreeUnit 1, two ready textures take units 1 and 2.
        glUniform1i(u.location, unit++);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::gfx
