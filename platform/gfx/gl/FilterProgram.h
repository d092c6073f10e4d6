#pragma once
#include <memory>

#include "platform/gfx/scene/Filter.h"

namespace platform::gfx {

class Batcher;

// The GL half of scene filters: builds a filter's program on first use (kept in
// the filter's GPU state) and sends the uniforms the filter writes. Owned by the
// effect stack; needs the renderer's GL context.
class FilterProgram final : public UniformSink {
public:
    FilterProgram(Batcher& batcher, std::shared_ptr<GpuReleaseQueue> releases)
        : batcher_(batcher), releases_(std::move(releases)) {}

    // The vertex stage every filter program is linked with.
    static const char* vertexSource();
    // Builds filter's program unless built already; false when it does not build
    // (logged once), and then for good.
    bool ready(Filter& filter);
    // Puts filter's (ready) program in use and sends its uniforms for a pass over
    // input. Texture units from 1 on carry the filter's extra textures.
    void apply(Filter& filter, const FilterInput& input);

    void setFloats(int slot, const char* name, int count, const float* values) override;
    void setInt(int slot, const char* name, int value) override;
    void setMatrix4(int slot, const char* name, const float* rowMajor) override;
    void setTexture(int slot, const char* name, TextureSource& texture, bool repeat) override;

private:
    int location(int slot, const char* name);

    Batcher& batcher_;
    std::shared_ptr<GpuReleaseQueue> releases_;
    Filter::GpuState* state_ = nullptr;
    int nextUnit_ = 1;
};

}  // namespace platform::gfx
