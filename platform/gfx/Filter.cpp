/*
 * Builds a filter's GL program on first use from the shared vertex stage and the subclass's
 * fragment source, then gives later callers the cached result. Destruction queues the program's GL
 * name in a shared list instead of deleting it.
 */
#include "platform/gfx/Filter.h"

#include <epoxy/gl.h>

#include "platform/gfx/ShaderProgram.h"

namespace platform::gfx {

Filter::Filter() = default;

Filter::~Filter() {
    // The GL context need not be current here, so only the name is handed on.
    if (program_ && program_->valid()) releasedPrograms().push_back(program_->release());
}

std::vector<std::uint32_t>& Filter::releasedPrograms() {
    // Never destroyed: filters kept by statics are released during exit.
    static auto* names = new std::vector<std::uint32_t>;
    return *names;
}

const char* Filter::vertexSource() {
    // A uFrame of (10, 20, 100, 50) puts corner (1, 1) at (110, 70) before projection.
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

ShaderProgram* Filter::program() {
    if (!built_) {
        // Set before building, so a failed build is not tried again.
        built_ = true;
        program_ = std::make_unique<ShaderProgram>(vertexSource(), fragmentSource(), name());
        if (!program_->valid()) return nullptr;
        projectionLocation_ = program_->uniform("uProjection");
        frameLocation_ = program_->uniform("uFrame");
        // The batcher may have geometry pending with its own program in use.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program_->id());
        glUniform1i(program_->uniform("uSampler"), 0);
        glUseProgram(GLuint(previous));
    }
    return program_->valid() ? program_.get() : nullptr;
}

}  // namespace platform::gfx
