/*
 * Hands out framebuffers with one RGBA texture each, matched by exact size. acquire() marks a
 * target in use until release(), and endFrame() advances the frame count that decides which idle
 * ones are destroyed. A reused target keeps its old pixels, so callers must clear or overwrite it.
 */
#include "platform/gfx/gl/RenderTargetPool.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace platform::gfx {
namespace {

void destroy(RenderTargetPool::Target& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.texture);
}

}  // namespace

RenderTargetPool::~RenderTargetPool() {
    for (auto& t : targets_) destroy(*t);
}

RenderTargetPool::Target* RenderTargetPool::acquire(int width, int height) {
    for (auto& t : targets_)
        if (!t->inUse && t->width == width && t->height == height) {
            t->inUse = true;
            t->lastUsed = frame_;
            return t.get();
        }
    auto t = std::make_unique<Target>();
    t->width = width;
    t->height = height;
    glGenTextures(1, &t->texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &t->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        spdlog::error("[gfx] offscreen target {}x{} is not drawable", width, height);
        // Target has no destructor that frees its GL names, so they are deleted before the pointer
        // goes.
        destroy(*t);
        return nullptr;
    }
    t->inUse = true;
    t->lastUsed = frame_;
    // Held by pointer, so addresses already given out stay good while the vector grows.
    targets_.push_back(std::move(t));
    return targets_.back().get();
}

void RenderTargetPool::endFrame() {
    ++frame_;
    std::erase_if(targets_, [&](const std::unique_ptr<Target>& t) {
        // A target last used in frame 10 goes when frame_ reaches 130; one in use is kept whatever
        // its age.
        if (t->inUse || frame_ - t->lastUsed < kKeepFrames) return false;
        destroy(*t);
        return true;
    });
}

}  // namespace platform::gfx
