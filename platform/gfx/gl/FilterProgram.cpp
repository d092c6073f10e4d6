/*
 * Compiles filter shaders on demand and feeds their uniforms. ready() must succeed before apply(),
 * which points state_ at the filter's GPU state and lets the filter call back into the setters
 * through writeUniforms(). The setters work only during that call, since state_ is null outside
 * it.
 */
#include "platform/gfx/gl/FilterProgram.h"

#include <epoxy/gl.h>

#include "platform/gfx/gl/Batcher.h"
#include "platform/gfx/gl/ShaderProgram.h"

namespace platform::gfx {

const char* FilterProgram::vertexSource() {
    return R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec4 uProjection;
uniform vec4 uFrame;
out vec2 vTextureCoord;
void main() {
    vec2 p = uFrame.xy + aPosition * uFrame.zw;
    gl_Position = vec4(p * uProjection.xy + uProjection.zw, 0.0, 1.0);
    vTextureCoord = aPosition;
}
)";
}

bool FilterProgram::ready(Filter& filter) {
    Filter::GpuState& gpu = filter.gpu();
    if (gpu.built) return bool(gpu.program);
    // Set before compiling, so a failed build is remembered: later calls find no program and
    // return false without trying again.
    gpu.built = true;
    ShaderProgram program(vertexSource(), filter.fragmentSource(), filter.name());
    if (!program.valid()) return false;
    gpu.projection = program.uniform("uProjection");
    gpu.frame = program.uniform("uFrame");
    // The batcher may have geometry pending with its own program in use.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program.id());
    glUniform1i(program.uniform("uSampler"), 0);
    glUseProgram(GLuint(previous));
    gpu.program = GpuName(program.release(), GpuReleaseQueue::Kind::Program, releases_);
    return true;
}

void FilterProgram::apply(Filter& filter, const FilterInput& input) {
    state_ = &filter.gpu();
    nextUnit_ = 1;
    glUseProgram(state_->program.get());
    filter.writeUniforms(input, *this);
    glActiveTexture(GL_TEXTURE0);
    state_ = nullptr;
}

// The name is looked up only on a slot's first use, so a filter must keep each slot tied to one
// name. -2 marks a slot not yet looked up, while GL's own -1 means no such uniform and is cached
// too. Slot 3 on an empty cache grows it to four entries.
int FilterProgram::location(int slot, const char* name) {
    auto& locations = state_->locations;
    if (std::size_t(slot) >= locations.size()) locations.resize(std::size_t(slot) + 1, -2);
    int& l = locations[std::size_t(slot)];
    if (l == -2) l = glGetUniformLocation(state_->program.get(), name);
    return l;
}

void FilterProgram::setFloats(int slot, const char* name, int count, const float* v) {
    const int l = location(slot, name);
    if (l < 0) return;
    switch (count) {
        case 1: glUniform1f(l, v[0]); break;
        case 2: glUniform2f(l, v[0], v[1]); break;
        case 3: glUniform3f(l, v[0], v[1], v[2]); break;
        case 4: glUniform4f(l, v[0], v[1], v[2], v[3]); break;
    }
}

void FilterProgram::setInt(int slot, const char* name, int value) {
    const int l = location(slot, name);
    if (l >= 0) glUniform1i(l, value);
}

void FilterProgram::setMatrix4(int slot, const char* name, const float* rowMajor) {
    const int l = location(slot, name);
    if (l >= 0) glUniformMatrix4fv(l, 1, GL_TRUE, rowMajor);
}

// A uniform the shader lacks takes no unit, so the first two textures found get units 1 and 2,
// leaving 0 to the pass's source. Uploading before the unit is selected keeps a bind made by the
// upload from replacing this texture.
void FilterProgram::setTexture(int slot, const char* name, TextureSource& texture, bool repeat) {
    const int l = location(slot, name);
    if (l < 0) return;
    batcher_.ensureUploaded(texture);
    glActiveTexture(GL_TEXTURE0 + GLenum(nextUnit_));
    glBindTexture(GL_TEXTURE_2D, texture.gpuName());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glUniform1i(l, nextUnit_++);
}

}  // namespace platform::gfx
