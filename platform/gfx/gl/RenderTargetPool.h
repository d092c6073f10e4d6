#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

// Offscreen colour targets for filters and masks, reused by size so that a
// steady scene allocates none per frame. Needs the renderer's GL context.
class RenderTargetPool {
public:
    struct Target {
        std::uint32_t texture = 0, framebuffer = 0;
        int width = 0, height = 0;
        bool inUse = false;
        std::uint64_t lastUsed = 0;
    };

    RenderTargetPool() = default;
    ~RenderTargetPool();
    RenderTargetPool(const RenderTargetPool&) = delete;
    RenderTargetPool& operator=(const RenderTargetPool&) = delete;

    // A free target of exactly width x height pixels; nullptr (logged) when GL cannot make one.
    Target* acquire(int width, int height);
    void release(Target* target) { target->inUse = false; }
    // Frees targets left unused for a while (the scene's sizes changed).
    void endFrame();
    std::size_t size() const { return targets_.size(); }

private:
    static constexpr std::uint64_t kKeepFrames = 120;
    std::vector<std::unique_ptr<Target>> targets_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform::gfx
