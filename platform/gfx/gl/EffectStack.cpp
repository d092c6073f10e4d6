/*
 * Redirects drawing around subtrees that have filters, a mask or a clip. frames_ holds the nested
 * targets with the one from begin() at the bottom, entries_ the effects to undo, and filters_ one
 * flat list that filter entries index into. Filters and masks push a cleared pool target, and
 * their pop draws its texture into the frame below; clips only change the top frame's scissor.
 * Calls run begin(), nested push() and pop() pairs, then end().
 */
#include "platform/gfx/gl/EffectStack.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "platform/gfx/gl/Batcher.h"
#include "platform/gfx/gl/ShaderProgram.h"
#include "platform/gfx/scene/Bounds.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Filter.h"

namespace platform::gfx {
namespace {

constexpr int kMaxTargetSize = 4096;

// Scales all four channels by the mask's alpha, which keeps the colour premultiplied as runPass()
// blends it. One coordinate reads both textures, so the mask target must match the content target
// in area and size.
const char* kMaskFragment = R"(#version 330 core
in vec2 vTextureCoord;
uniform sampler2D uSampler;
uniform sampler2D uMask;
out vec4 fragColor;
void main() {
    fragColor = texture(uSampler, vTextureCoord) * texture(uMask, vTextureCoord).a;
}
)";

}  // namespace

// One target and the part of the scene it shows. The scissor is kept per frame, so returning to a
// frame restores its clip. pooled is null for the base target, which the pool does not own. Frames
// are built with positional braces, so the field order matters.
struct EffectStack::Frame {
    std::uint32_t framebuffer = 0;
    int pixelWidth = 0, pixelHeight = 0;
    Rectangle area;
    bool flipY = false;
    RenderTargetPool::Target* pooled = nullptr;
    bool scissor = false;
    int sx = 0, sy = 0, sw = 0, sh = 0;  // GL pixels
};

// What pop() needs to undo one effect. The filter range serves filter entries and the saved
// scissor serves clips; a mask is found again through node, which must therefore outlive its
// entry.
struct EffectStack::Entry {
    enum class Kind : std::uint8_t { Filters, Mask, Clip } kind;
    const Container* node = nullptr;
    std::size_t firstFilter = 0, filterCount = 0;
    bool scissor = false;  // the scissor before a clip
    int sx = 0, sy = 0, sw = 0, sh = 0;
};

EffectStack::EffectStack(Batcher& batcher, std::shared_ptr<GpuReleaseQueue> releases, DrawMask drawMask)
    : batcher_(batcher), drawMask_(std::move(drawMask)), filterProgram_(batcher, std::move(releases)) {
    frames_.reserve(32);
    entries_.reserve(64);
    filters_.reserve(64);
    maskProgram_ = std::make_unique<ShaderProgram>(FilterProgram::vertexSource(), kMaskFragment, "mask");
    if (!maskProgram_->valid()) return;
    maskProjection_ = maskProgram_->uniform("uProjection");
    maskFrame_ = maskProgram_->uniform("uFrame");
    glUseProgram(maskProgram_->id());
    glUniform1i(maskProgram_->uniform("uSampler"), 0);
    glUniform1i(maskProgram_->uniform("uMask"), 1);

    const float quad[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
}

EffectStack::~EffectStack() {
    if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

bool EffectStack::valid() const { return maskProgram_->valid() && quadVao_ != 0; }

void EffectStack::begin(std::uint32_t framebuffer, int pixelWidth, int pixelHeight, Rectangle area, bool flipY) {
    frames_.clear();
    entries_.clear();
    filters_.clear();
    frames_.push_back({framebuffer, pixelWidth, pixelHeight, area, flipY});
    glDisable(GL_SCISSOR_TEST);
}

void EffectStack::end() {
    while (!entries_.empty()) pop(1);
    batcher_.flush();
    glDisable(GL_SCISSOR_TEST);
    pool_.endFrame();
}

// pushed counts the effects that went on before one had nothing to show, so they can be taken off
// again. With filters pushed and a clip out of view, pushed is 1, pop(1) removes the filter target
// and the result is -1.
int EffectStack::push(const Container& node) {
    int pushed = 0;
    if (pushFilters(node, pushed) && pushMask(node, pushed) && pushClip(node, pushed)) return pushed;
    pop(pushed);
    return -1;
}

void EffectStack::pop(int pushed) {
    for (; pushed > 0 && !entries_.empty(); --pushed) {
        const Entry e = entries_.back();
        entries_.pop_back();
        switch (e.kind) {
            case Entry::Kind::Filters: popFilters(e); break;
            case Entry::Kind::Mask: popMask(e); break;
            case Entry::Kind::Clip: popClip(e); break;
        }
    }
}

Rectangle EffectStack::visibleArea(const Frame& f) const {
    if (!f.scissor) return f.area;
    const float rx = f.area.width / float(f.pixelWidth), ry = f.area.height / float(f.pixelHeight);
    // Counts rows from the top of the scene again. In an unflipped target 600 pixels high, sy 350
    // and sh 150 give top 100; in a flipped one, row 0 is already the top.
    const int top = f.flipY ? f.sy : f.pixelHeight - (f.sy + f.sh);
    return {f.area.x + float(f.sx) * rx, f.area.y + float(top) * ry, float(f.sw) * rx, float(f.sh) * ry};
}

RenderTargetPool::Target* EffectStack::pushOffscreen(Rectangle area, bool fit) {
    const Frame& cur = frames_.back();
    if (fit) area = intersect(area, visibleArea(cur));
    if (area.width <= 0 || area.height <= 0) return nullptr;
    const float rx = float(cur.pixelWidth) / cur.area.width, ry = float(cur.pixelHeight) / cur.area.height;
    // Whole pixels of the current target, so that compositing maps texel to pixel.
    const float x0 = std::floor((area.x - cur.area.x) * rx + 1e-3f), y0 = std::floor((area.y - cur.area.y) * ry + 1e-3f);
    // The 1e-3 margin keeps float noise from adding a row or column. At 2 pixels per unit in a
    // frame starting at 0, x 10.3 and width 5 cover pixels 20.6 to 30.6, so x0 is 20, x1 is 31 and
    // w is 11.
    const float x1 = std::ceil((area.x + area.width - cur.area.x) * rx - 1e-3f);
    const float y1 = std::ceil((area.y + area.height - cur.area.y) * ry - 1e-3f);
    const int w = std::min(int(x1 - x0), kMaxTargetSize), h = std::min(int(y1 - y0), kMaxTargetSize);
    if (w <= 0 || h <= 0) return nullptr;
    batcher_.flush();  // before acquiring, which may bind a new framebuffer
    RenderTargetPool::Target* target = pool_.acquire(w, h);
    if (!target) return nullptr;
    // Worked out from w and h, so the scale stays that of the current frame even when the size
    // limit cuts off the right or bottom. The example above becomes x 10, width 5.5.
    const Rectangle snapped{cur.area.x + x0 / rx, cur.area.y + y0 / ry, float(w) / rx, float(h) / ry};
    frames_.push_back({target->framebuffer, w, h, snapped, true, target});
    // The new frame has no scissor, so binding it switches off an outer clip, which would
    // otherwise limit glClear and leave pixels from the target's previous use.
    bind(frames_.back());
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    batcher_.setProjection(snapped, true);
    return target;
}

void EffectStack::bind(const Frame& f) const {
    glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
    glViewport(0, 0, f.pixelWidth, f.pixelHeight);
    if (!f.scissor) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(f.sx, f.sy, f.sw, f.sh);
}

void EffectStack::resumeBatcher() {
    const Frame& f = frames_.back();
    batcher_.setProjection(f.area, f.flipY);
    batcher_.resume();
}

bool EffectStack::pushFilters(const Container& node, int& pushed) {
    const std::size_t first = filters_.size();
    float padding = 0;
    bool fit = true;
    for (const auto& f : node.filters()) {
        if (!f || !f->enabled || !filterProgram_.ready(*f)) continue;
        filters_.push_back(f.get());
        // One target serves the whole chain, so it takes the largest padding, and a single filter
        // without autoFit stops the area from being cropped to what is visible.
        padding = std::max(padding, f->padding);
        fit = fit && f->autoFit;
    }
    if (filters_.size() == first) return true;
    Rectangle area;
    if (node.filterArea()) {
        area = *node.filterArea();
    } else {
        Bounds bounds;
        node.addSceneBounds(bounds);
        area = bounds.rectangle();
        // Nothing measured (a node kind without bounds): draw it unfiltered rather than lose it.
        if (bounds.empty()) return filters_.resize(first), true;
    }
    area = {area.x - padding, area.y - padding, area.width + 2 * padding, area.height + 2 * padding};
    if (!pushOffscreen(area, fit)) return filters_.resize(first), false;
    entries_.push_back({Entry::Kind::Filters, &node, first, filters_.size() - first});
    ++pushed;
    return true;
}

bool EffectStack::pushMask(const Container& node, int& pushed) {
    const auto& mask = node.mask();
    if (!mask) return true;
    mask->updateChain();
    mask->updateTransforms();
    Bounds content, masking;
    node.addSceneBounds(content);
    mask->addSceneBounds(masking, true);
    // Content with no measured bounds may still draw: the mask alone limits it then.
    const Rectangle area =
        content.empty() ? masking.rectangle() : intersect(content.rectangle(), masking.rectangle());
    if (!pushOffscreen(area, true)) return false;
    entries_.push_back({Entry::Kind::Mask, &node});
    ++pushed;
    return true;
}

bool EffectStack::pushClip(const Container& node, int& pushed) {
    if (!node.clipRect()) return true;
    Frame& cur = frames_.back();
    const Rectangle r = intersect(node.clipInScene(), visibleArea(cur));
    if (r.width <= 0 || r.height <= 0) return false;
    const float rx = float(cur.pixelWidth) / cur.area.width, ry = float(cur.pixelHeight) / cur.area.height;
    // Edges are rounded rather than sizes, so two clips sharing an edge in one frame meet without
    // gap or overlap. A clip from pixel 10.1 to 10.4 rounds to nothing and hides the subtree.
    const int x0 = int(std::lround((r.x - cur.area.x) * rx)), x1 = int(std::lround((r.x + r.width - cur.area.x) * rx));
    const int y0 = int(std::lround((r.y - cur.area.y) * ry)), y1 = int(std::lround((r.y + r.height - cur.area.y) * ry));
    if (x1 <= x0 || y1 <= y0) return false;
    batcher_.flush();
    entries_.push_back({Entry::Kind::Clip, &node, 0, 0, cur.scissor, cur.sx, cur.sy, cur.sw, cur.sh});
    cur.scissor = true;
    cur.sx = x0, cur.sw = x1 - x0, cur.sh = y1 - y0;
    // GL counts scissor rows from the bottom of an unflipped target; visibleArea() undoes this
    // conversion.
    cur.sy = cur.flipY ? y0 : cur.pixelHeight - y1;
    bind(cur);
    ++pushed;
    return true;
}

// Flushes first so that geometry collected under the clip is still cut by it, then puts back the
// saved scissor, which may be an outer clip.
void EffectStack::popClip(const Entry& e) {
    batcher_.flush();
    Frame& cur = frames_.back();
    cur.scissor = e.scissor;
    cur.sx = e.sx, cur.sy = e.sy, cur.sw = e.sw, cur.sh = e.sh;
    bind(cur);
}

void EffectStack::popFilters(const Entry& e) {
    batcher_.flush();
    const Frame content = frames_.back();
    frames_.pop_back();
    const FilterInput input{content.area, content.pixelWidth, content.pixelHeight};
    RenderTargetPool::Target* source = content.pooled;
    for (std::size_t i = 0; i < e.filterCount; ++i) {
        Filter& filter = *filters_[e.firstFilter + i];
        // The last pass goes straight to the frame below, and its bind() leaves that frame bound
        // for resumeBatcher(). Filter entries hold at least one filter, so this pass is always
        // reached.
        const bool last = i + 1 == e.filterCount;
        RenderTargetPool::Target* out = last ? nullptr : pool_.acquire(content.pixelWidth, content.pixelHeight);
        if (!last && !out) continue;  // no room for a step: skip it
        Frame dest = last ? frames_.back() : Frame{out->framebuffer, content.pixelWidth, content.pixelHeight,
                                                    content.area, true, out};
        bind(dest);
        if (!last) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        filterProgram_.apply(filter, input);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, source->texture);
        runPass(filter.gpu().projection, filter.gpu().frame, dest, content.area, last);
        // Released after each pass so the next acquire() can reuse it: three filters can go from
        // the content target to a second one, back to the first, then to the frame below.
        pool_.release(source);
        source = out;
    }
    filters_.resize(e.firstFilter);
    resumeBatcher();
}

// Draws the mask into a second target matching the content's, then multiplies the two into the
// frame below. The content target stays in use meanwhile, so the pool cannot hand it out for the
// mask.
void EffectStack::popMask(const Entry& e) {
    batcher_.flush();
    const Frame content = frames_.back();
    frames_.pop_back();
    RenderTargetPool::Target* maskTarget = pool_.acquire(content.pixelWidth, content.pixelHeight);
    if (maskTarget) {
        frames_.push_back({maskTarget->framebuffer, content.pixelWidth, content.pixelHeight, content.area, true,
                           maskTarget});
        bind(frames_.back());
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        resumeBatcher();
        drawMask_(*e.node->mask());
        // Must come before the frame is popped, as geometry still collected belongs in the mask
        // target.
        batcher_.flush();
        frames_.pop_back();
        bind(frames_.back());
        glUseProgram(maskProgram_->id());
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, maskTarget->texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, content.pooled->texture);
        runPass(maskProjection_, maskFrame_, frames_.back(), content.area, true);
        pool_.release(maskTarget);
    }
    pool_.release(content.pooled);
    resumeBatcher();
}

// Maps dest's area to clip space, the sign of y following its row order. For x 100 and width 200,
// sx is 0.01 and the offset -2, so 100 lands at -1 and 300 at 1. Passes onto existing content
// blend premultiplied colour; those into a fresh target overwrite.
void EffectStack::runPass(int projectionLocation, int frameLocation, const Frame& dest,
                          Rectangle frame, bool blend) {
    const Rectangle& a = dest.area;
    const float sx = 2.f / a.width, sy = (dest.flipY ? 2.f : -2.f) / a.height;
    glUniform4f(projectionLocation, sx, sy, -1.f - a.x * sx, (dest.flipY ? -1.f : 1.f) - a.y * sy);
    glUniform4f(frameLocation, frame.x, frame.y, frame.width, frame.height);
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    drawQuad();
}

void EffectStack::drawQuad() {
    glBindVertexArray(quadVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace platform::gfx
