#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"

namespace platform::gfx {

class Batcher;
class ShaderProgram;

// What a filter pass works on: the input frame in scene coordinates and its size
// in pixels. The input texture is bound to unit 0 as `uSampler` and read at
// `vTextureCoord` (0,0 top left, 1,1 bottom right of the frame).
struct FilterInput {
    Rectangle frame;
    int pixelWidth = 0, pixelHeight = 0;
};

// A full-frame fragment-shader pass over a subtree drawn offscreen (see
// Container::setFilters). The fragment program reads premultiplied colours and
// must write premultiplied colours. Main thread only; the GL program is built on
// first use with the renderer's context current.
class Filter {
public:
    virtual ~Filter();
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // Extra scene units around the subtree's bounds, for effects that spill out.
    float padding = 0;
    // Clip the filtered frame to the visible part of the target.
    bool autoFit = true;
    // A disabled filter is skipped; a subtree with no usable filter draws unfiltered.
    bool enabled = true;

    // For the renderer. The program, built once; nullptr when it does not build
    // (logged once), and then the filter is skipped for good.
    ShaderProgram* program();
    // Locations of the vertex stage's uniforms, looked up once with the program.
    int projectionLocation() const { return projectionLocation_; }
    int frameLocation() const { return frameLocation_; }
    // Sets this filter's own uniforms on its program, now in use. Units from
    // firstFreeUnit on are free for extra textures; batcher uploads them.
    virtual void applyUniforms(ShaderProgram& program, const FilterInput& input, Batcher& batcher,
                               int firstFreeUnit) = 0;

    // Programs of destroyed filters, for the renderer to delete at its next frame.
    static std::vector<std::uint32_t>& releasedPrograms();
    // The vertex stage every filter program is linked with.
    static const char* vertexSource();

protected:
    Filter();
    virtual std::string fragmentSource() const = 0;
    virtual std::string name() const = 0;

private:
    std::unique_ptr<ShaderProgram> program_;
    bool built_ = false;
    int projectionLocation_ = -1, frameLocation_ = -1;
};

}  // namespace platform::gfx
