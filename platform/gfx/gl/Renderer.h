#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/gl/DrawList.h"
#include "platform/gfx/image/Image.h"

namespace platform::gfx {

class Batcher;
class Container;
class EffectStack;
class GpuReleaseQueue;
class RenderTexture;

// Draws a scene graph with OpenGL 3.3 core. The only place that calls GL: scene
// nodes hold data and write geometry into its batcher. Needs the window's context
// current on the calling thread for its whole life, and must be destroyed before it.
// It owns the one queue of GPU names that scene objects give back, and deletes
// them at each frame and when it ends.
class Renderer {
public:
    struct Options {
        int width = 640, height = 480;      // logical size: scene units across the viewport
        std::uint32_t background = 0x222222;
        float backgroundAlpha = 1;
        bool roundPixels = false;           // snap sprite corners to whole pixels
    };

    // Logs why and returns nullptr when the context cannot run the renderer.
    static std::unique_ptr<Renderer> create(const Options& options);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Scene units shown across the viewport; the viewport itself is the drawable
    // (framebuffer) size, which differs on high-DPI screens.
    void resize(int width, int height);
    void setViewport(int drawableWidth, int drawableHeight);
    void setBackground(std::uint32_t rgb, float alpha = 1);
    int width() const { return width_; }
    int height() const { return height_; }

    // Clears to the background and draws root's visible subtree to the window.
    void render(Container& root);

    // Draws root's subtree into target, cleared to transparent first unless clear
    // is false (then it draws over what the target holds), with root's world
    // transform as it stands (a detached root draws at its own position).
    void render(Container& root, RenderTexture& target, bool clear = true);

    // The window's pixels as last drawn: top row first, straight alpha.
    Image readPixels() const;
    // A render texture's pixels: top row first, straight alpha.
    Image readPixels(RenderTexture& target) const;
    // Writes readPixels() as a PNG; false (logged) when it cannot.
    bool screenshot(const std::string& path) const;

    // Waits until every drawing command issued so far has completed (for timing).
    void finish() const;

    // Draw calls issued by the last render().
    int lastDrawCalls() const;

private:
    explicit Renderer(const Options& options);
    void drawTree(const Container& node, bool asMask = false);
    void drawMask(Container& mask);
    void deleteReleased();
    Image readFramebuffer(std::uint32_t framebuffer, int width, int height, bool bottomUp) const;

    // Declared first: what the batcher and effects give back is deleted after them.
    std::shared_ptr<GpuReleaseQueue> releases_;
    std::unique_ptr<Batcher> batcher_;
    std::unique_ptr<EffectStack> effects_;
    int width_, height_, viewportWidth_, viewportHeight_;
    std::uint32_t background_;
    float backgroundAlpha_;
    bool roundPixels_;
    // The window's tree, flattened; render textures walk their trees.
    DrawList drawList_{[this](const Container& node) { drawTree(node); }};
};

}  // namespace platform::gfx
