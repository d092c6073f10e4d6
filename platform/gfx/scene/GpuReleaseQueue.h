#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

// GPU names that scene objects gave up, for the renderer that made them to
// delete at its next frame and when it ends. The renderer owns the one queue;
// objects reach it through GpuName. Main thread only.
class GpuReleaseQueue {
public:
    enum class Kind : std::uint8_t { Texture, Framebuffer, Program };

    void push(Kind kind, std::uint32_t name) { names_[std::size_t(kind)].push_back(name); }
    // The names of one kind waiting for deletion; the renderer clears them.
    std::vector<std::uint32_t>& names(Kind kind) { return names_[std::size_t(kind)]; }

private:
    std::array<std::vector<std::uint32_t>, 3> names_;
};

}  // namespace platform::gfx
