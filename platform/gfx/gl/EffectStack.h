#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gfx/scene/Geometry.h"
#include "platform/gfx/gl/FilterProgram.h"
#include "platform/gfx/gl/RenderTargetPool.h"

namespace platform::gfx {

class Batcher;
class Container;
class Filter;
class ShaderProgram;

// The renderer's stack of targets and of the effects around subtrees: filters
// and masks draw the subtree into a pooled offscreen target and composite it
// back when popped; clips narrow the scissor. Filters, mask and clip of one node
// are pushed in that order and popped in reverse. The batcher is flushed before
// each change. Owned by the renderer; needs its GL context.
class EffectStack {
public:
    // Draws a mask's subtree as it should weigh the masked content.
    using DrawMask = std::function<void(Container& mask)>;

    EffectStack(Batcher& batcher, std::shared_ptr<GpuReleaseQueue> releases, DrawMask drawMask);
    ~EffectStack();
    EffectStack(const EffectStack&) = delete;
    EffectStack& operator=(const EffectStack&) = delete;
    bool valid() const;

    // Drawing goes to a framebuffer of that many pixels, showing `area` of the
    // scene; flipY for offscreen targets, whose rows run bottom-up.
    void begin(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, Rectangle area, bool flipY);
    void end();

    // Pushes node's effects: the number pushed, or -1 when the subtree would
    // show nothing (then nothing is pushed and it need not be drawn).
    int push(const Container& node);
    void pop(int pushed);

private:
    struct Frame;
    struct Entry;
    bool pushFilters(const Container& node, int& pushed);
    bool pushMask(const Container& node, int& pushed);
    bool pushClip(const Container& node, int& pushed);
    RenderTargetPool::Target* pushOffscreen(Rectangle area, bool fit);
    void popFilters(const Entry& e);
    void popMask(const Entry& e);
    void popClip(const Entry& e);
    void bind(const Frame& f) const;
    void resumeBatcher();
    Rectangle visibleArea(const Frame& f) const;
    void runPass(int projectionLocation, int frameLocation, const Frame& dest, Rectangle frame, bool blend);
    void drawQuad();

    Batcher& batcher_;
    DrawMask drawMask_;
    FilterProgram filterProgram_;
    RenderTargetPool pool_;
    std::vector<Frame> frames_;
    std::vector<Entry> entries_;
    std::vector<Filter*> filters_;
    std::unique_ptr<ShaderProgram> maskProgram_;
    int maskProjection_ = -1, maskFrame_ = -1;
    std::uint32_t quadVao_ = 0, quadVbo_ = 0;
};

}  // namespace platform::gfx
