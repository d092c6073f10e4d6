#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/scene/GpuName.h"

namespace platform::gfx {

class TextureSource;

// What a filter pass works on: the input frame in scene coordinates and its size
// in pixels. The input texture is bound to unit 0 as `uSampler` and read at
// `vTextureCoord` (0,0 top left, 1,1 bottom right of the frame).
struct FilterInput {
    Rectangle frame;
    int pixelWidth = 0, pixelHeight = 0;
};

// Where a filter writes its uniforms for one pass; the renderer implements it.
// `slot` is the filter's own small index for the uniform (stable across passes),
// under which the renderer keeps its location.
class UniformSink {
public:
    virtual void setFloats(int slot, const char* name, int count, const float* values) = 0;
    virtual void setInt(int slot, const char* name, int value) = 0;
    virtual void setMatrix4(int slot, const char* name, const float* rowMajor) = 0;
    // A sampler2D; repeat makes the texture wrap around instead of clamping.
    virtual void setTexture(int slot, const char* name, TextureSource& texture, bool repeat) = 0;

protected:
    ~UniformSink() = default;
};

// A full-frame fragment-shader pass over a subtree drawn offscreen (see
// Container::setFilters). The fragment program reads premultiplied colours and
// must write premultiplied colours. A filter is data: the renderer builds its
// program on first use and sends the uniforms it writes. Main thread only.
class Filter {
public:
    virtual ~Filter() = default;
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Extra scene units around the subtree's bounds, for effects that spill out.
    float padding = 0;
    // Clip the filtered frame to the visible part of the target.
    bool autoFit = true;
    // A disabled filter is skipped; a subtree with no usable filter draws unfiltered.
    bool enabled = true;

    virtual std::string fragmentSource() const = 0;
    // Names the filter in logs.
    virtual std::string name() const = 0;
    // Writes this filter's own uniforms for a pass over input.
    virtual void writeUniforms(const FilterInput& input, UniformSink& sink) = 0;

    // For the renderer: the filter's program (0 until built, and for good when it
    // failed, logged once) and its uniform locations by slot (-2: not looked up).
    struct GpuState {
        GpuName program;
        bool built = false;
        int projection = -1, frame = -1;
        std::vector<int> locations;
    };
    GpuState& gpu() { return gpu_; }

protected:
    Filter() = default;

private:
    GpuState gpu_;
};

}  // namespace platform::gfx
