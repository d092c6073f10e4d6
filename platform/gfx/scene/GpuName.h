#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx/scene/GpuReleaseQueue.h"

namespace platform::gfx {

// One GPU name held by a scene object (a texture's storage, a render texture's
// framebuffer, a filter's program), given back to the queue of the renderer
// that made it when the object goes or the name is replaced. A name outliving
// its renderer is only forgotten: nothing can delete it any more, and the GL
// context goes with the window. Move-only; main thread only.
class GpuName {
public:
    GpuName() = default;
    GpuName(std::uint32_t name, GpuReleaseQueue::Kind kind, const std::shared_ptr<GpuReleaseQueue>& queue)
        : name_(name), kind_(kind), queue_(queue) {}
    ~GpuName() { release(); }
    GpuName(GpuName&& other) noexcept { *this = std::move(other); }
    GpuName& operator=(GpuName&& other) noexcept {
        if (this == &other) return *this;
        release();
        name_ = other.name_;
        kind_ = other.kind_;
        queue_ = std::move(other.queue_);
        other.name_ = 0;
        return *this;
    }
    GpuName(const GpuName&) = delete;
    GpuName& operator=(const GpuName&) = delete;

    std::uint32_t get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }

    void release() {
        if (!name_) return;
        if (auto queue = queue_.lock()) queue->push(kind_, name_);
        name_ = 0;
        queue_.reset();
    }

private:
    std::uint32_t name_ = 0;
    GpuReleaseQueue::Kind kind_ = GpuReleaseQueue::Kind::Texture;
    std::weak_ptr<GpuReleaseQueue> queue_;
};

}  // namespace platform::gfx
