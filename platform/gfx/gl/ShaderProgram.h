#pragma once
#include <cstdint>
#include <string>

namespace platform::gfx {

// A linked vertex + fragment program. Compile or link errors are logged once and
// leave an invalid program that draws nothing. Needs the renderer's GL context.
class ShaderProgram {
public:
    ShaderProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program_ != 0; }
    std::uint32_t id() const { return program_; }
    int uniform(const char* name) const;
    // Gives up the GL program without deleting it (for deletion later, with the context current).
    std::uint32_t release() {
        const std::uint32_t id = program_;
        program_ = 0;
        return id;
    }

private:
    std::uint32_t program_ = 0;
};

}  // namespace platform::gfx
