/*
 * Turns a vertex and a fragment source into one linked GL program and owns it until it is
 * destroyed or released. The constructor links only when both stages compiled, so program_ ends up
 * either linked or 0, and valid(), uniform() and the destructor go by that 0.
 */
#include "platform/gfx/gl/ShaderProgram.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace platform::gfx {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL reports length 0 when there is no log; the one zeroed byte then gives an empty string.
    std::vector<char> log(std::max(length, 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        spdlog::error("[gfx] shader {} does not compile: {}", name, infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource,
                             const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vs && fs) {
        program_ = glCreateProgram();
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            spdlog::error("[gfx] shader {} does not link: {}", name, infoLog(program_, true));
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program no longer needs its shader objects; while attached they are only marked,
    // and go when the program does.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
    // After release() this is 0, so a program given up is not deleted here.
    if (program_) glDeleteProgram(program_);
}

int ShaderProgram::uniform(const char* name) const {
    // GL ignores uniform values set at location -1.
    return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace platform::gfx
