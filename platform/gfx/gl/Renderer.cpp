/*
 * Draws a tree of containers with OpenGL, either to the window or into a render texture, and reads
 * the resulting pixels back. Both render() overloads delete released GPU names, update transforms,
 * bind a framebuffer, then open the batcher and the effect stack, walk the tree and close the two
 * in reverse order. The window's walk goes through drawList_, which holds drawTree() as its
 * callback, while a render texture calls drawTree() directly. The effect stack calls back into
 * drawMask() for the shape of a mask.
 */
#include "platform/gfx/gl/Renderer.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/gfx/gl/Batcher.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/gl/EffectStack.h"
#include "platform/gfx/scene/GpuName.h"
#include "platform/gfx/scene/RenderTexture.h"

namespace platform::gfx {

namespace {

// GL drivers that draw on the CPU (Mesa's llvmpipe) allocate and free megabytes
// of vertex and binning memory every frame. glibc would hand that memory back to
// the kernel on each free and fault it in page by page on the next frame, which
// costs more than the drawing; kept in the heap, it is reused as is.
void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Blocks below this size come from the heap; larger ones are mapped separately and go back to
    // the kernel when freed. 32 MB is the highest value 64-bit glibc accepts here.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // The free top of the heap is returned only once it exceeds 256 MB.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(const Options& options) {
    // The version is ten times the major number plus the minor one: 3.3 is 33, while 3.2 gives 32
    // and is refused.
    if (epoxy_gl_version() < 33) {
        spdlog::error("[gfx] OpenGL 3.3 is needed, the context offers {}.{}", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        return nullptr;
    }
    keepFreedMemoryForReuse();
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<Renderer> renderer(new Renderer(options));
    if (!renderer->batcher_->valid() || !renderer->effects_->valid()) return nullptr;
    return renderer;
}

// The queue comes first because the batcher and the effect stack both take it, and the effect
// stack also refers to the batcher. The mask callback captures this, which ties it to the
// renderer's address.
Renderer::Renderer(const Options& o)
    : releases_(std::make_shared<GpuReleaseQueue>()),
      batcher_(std::make_unique<Batcher>(releases_)),
      effects_(std::make_unique<EffectStack>(*batcher_, releases_, [this](Container& mask) { drawMask(mask); })),
      width_(o.width),
      height_(o.height),
      viewportWidth_(o.width),
      viewportHeight_(o.height),
      background_(o.background),
      backgroundAlpha_(o.backgroundAlpha),
      roundPixels_(o.roundPixels) {}

// The effect stack refers to the batcher, so it goes first. Deleting the released names comes
// last, to include what those two gave back.
Renderer::~Renderer() {
    effects_.reset();
    batcher_.reset();
    deleteReleased();
}

// Sizes below 1 are raised to 1, so the 0 x 0 of a minimised window becomes 1 x 1. The next window
// render picks the size up.
void Renderer::resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Also sets the area readPixels() reads, so a change between drawing and reading changes what is
// read.
void Renderer::setViewport(int drawableWidth, int drawableHeight) {
    viewportWidth_ = std::max(drawableWidth, 1);
    viewportHeight_ = std::max(drawableHeight, 1);
}

void Renderer::setBackground(std::uint32_t rgb, float alpha) {
    background_ = rgb;
    backgroundAlpha_ = alpha;
}

void Renderer::render(Container& root) {
    deleteReleased();
    root.updateTransforms();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, viewportWidth_, viewportHeight_);
    const float a = backgroundAlpha_;
    // The clear colour is premultiplied like the rest of the drawing: 0x22 is 34 / 255 = 0.133,
    // and with alpha 0.5 it is cleared as 0.067.
    glClearColor(float(background_ >> 16 & 0xFF) / 255 * a, float(background_ >> 8 & 0xFF) / 255 * a,
                 float(background_ & 0xFF) / 255 * a, a);
    glClear(GL_COLOR_BUFFER_BIT);
    // The batcher works in logical units, the viewport in drawable pixels: 640 units across a 1280
    // pixel drawable make each unit two pixels wide.
    batcher_->begin(float(width_), float(height_), false, roundPixels_);
    effects_->begin(0, viewportWidth_, viewportHeight_, {0, 0, float(width_), float(height_)}, false);
    drawList_.draw(root, *batcher_);
    effects_->end();
    batcher_->end();
}

void Renderer::render(Container& root, RenderTexture& target, bool clear) {
    deleteReleased();
    root.updateTransforms();
    // The texture needs its GL name before it can be attached to a framebuffer below.
    batcher_->ensureUploaded(target.source());
    // The framebuffer is made on the first drawing and then kept by the target, so later renders
    // skip this block.
    const bool fresh = !target.framebuffer();
    if (fresh) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.source().gpuName(), 0);
        // An incomplete framebuffer is logged but still stored, so the message comes once per
        // target and not on each frame.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            spdlog::error("[gfx] render texture {}x{} is not drawable", target.width(), target.height());
        target.setFramebuffer(GpuName(fbo, GpuReleaseQueue::Kind::Framebuffer, releases_));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer());
    glViewport(0, 0, target.width(), target.height());
    // A new target's storage is undefined: it is cleared on its first drawing anyway.
    if (clear || fresh) {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Offscreen rows run bottom-up; flipping keeps the texture's first row at the top.
    batcher_->begin(float(target.width()), float(target.height()), true, roundPixels_);
    const float w = float(target.width()), h = float(target.height());
    effects_->begin(target.framebuffer(), target.width(), target.height(), {0, 0, w, h}, true);
    drawTree(root);
    effects_->end();
    batcher_->end();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Needs the context current. Each list is cleared right after its deletion, because GL reuses
// names: deleting the same number twice could destroy a newer object.
void Renderer::deleteReleased() {
    using Kind = GpuReleaseQueue::Kind;
    // Framebuffers go before textures, since a texture still attached to an unbound framebuffer
    // would keep its storage alive.
    auto& framebuffers = releases_->names(Kind::Framebuffer);
    if (!framebuffers.empty()) glDeleteFramebuffers(GLsizei(framebuffers.size()), framebuffers.data());
    framebuffers.clear();
    auto& textures = releases_->names(Kind::Texture);
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    textures.clear();
    auto& programs = releases_->names(Kind::Program);
    for (std::uint32_t program : programs) glDeleteProgram(program);
    programs.clear();
}

// Draws the node, then its children over it, inside the node's own effects. A hidden, fully
// transparent or culled node cuts off its whole subtree. asMask holds for this node only: the
// children are drawn with the usual tests.
void Renderer::drawTree(const Container& node, bool asMask) {
    if (!node.visible() || node.worldAlpha() <= 0 || node.culled()) return;
    // A mask draws only where it masks, whether renderable or not.
    if (!asMask && (!node.renderable() || node.isMask())) return;
    // The plane found on entry is put back at the end, so a node's space reaches its descendants
    // but not its siblings. A node that is neither Plane nor Flat inherits the current one.
    const PlaneProjection* outer = batcher_->plane();
    if (node.space() == Container::Space::Plane) batcher_->setPlane(node.plane());
    if (node.space() == Container::Space::Flat) batcher_->setPlane(nullptr);
    // Most nodes carry no effect: they skip the effect stack altogether.
    const bool plain = node.filters().empty() && !node.mask() && !node.clipRect();
    // A negative result skips the node and its children, without a pop(). Otherwise the value goes
    // back to the matching pop(); the 0 of a plain node only passes the test below.
    const int effects = plain ? 0 : effects_->push(node);
    if (effects >= 0) {
        node.draw(*batcher_);
        for (const auto& child : node.children()) drawTree(*child);
        if (!plain) effects_->pop(effects);
    }
    batcher_->setPlane(outer);
}

// The plane current at this call need not be the mask's own, so it is looked up from the mask's
// ancestors. The nearest one that is Plane or Flat decides; with neither, the mask is drawn
// without a plane. The mask's own space is left to drawTree().
void Renderer::drawMask(Container& mask) {
    const PlaneProjection* outer = batcher_->plane();
    batcher_->setPlane(nullptr);
    for (const Container* p = mask.parent(); p; p = p->parent()) {
        if (p->space() == Container::Space::Flat) break;
        if (p->space() == Container::Space::Plane) {
            batcher_->setPlane(p->plane());
            break;
        }
    }
    drawTree(mask, true);
    batcher_->setPlane(outer);
}

Image Renderer::readPixels() const {
    // The window's rows run bottom-up.
    return readFramebuffer(0, viewportWidth_, viewportHeight_, true);
}

Image Renderer::readPixels(RenderTexture& target) const {
    // Never drawn: no storage yet, so it holds nothing but transparency.
    if (!target.framebuffer())
        return Image(target.width(), target.height(), std::vector<std::uint8_t>(std::size_t(target.width()) * target.height() * 4));
    // Render textures are drawn flipped: their first row is already the top.
    return readFramebuffer(target.framebuffer(), target.width(), target.height(), false);
}

Image Renderer::readFramebuffer(std::uint32_t framebuffer, int w, int h, bool bottomUp) const {
    std::vector<std::uint8_t> rows(std::size_t(w) * h * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows must be tightly packed: with an alignment of 8, a row of 3 pixels would take 16 bytes
    // instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (bottomUp) {
        std::vector<std::uint8_t> flipped(rows.size());
        const std::size_t stride = std::size_t(w) * 4;
        // With h = 3, rows 0, 1, 2 are copied from rows 2, 1, 0.
        for (int y = 0; y < h; ++y) std::memcpy(&flipped[y * stride], &rows[(h - 1 - y) * stride], stride);
        rows.swap(flipped);
    }
    Image image(w, h, std::move(rows));
    // The framebuffer holds premultiplied colours, while an Image is expected to carry straight
    // alpha.
    image.unpremultiply();
    return image;
}

bool Renderer::screenshot(const std::string& path) const {
    if (readPixels().writePng(path)) return true;
    spdlog::error("[gfx] cannot write the screenshot {}", path);
    return false;
}

// Blocks the calling thread, so using it on each frame would stop the CPU and GPU from working in
// parallel.
void Renderer::finish() const { glFinish(); }

int Renderer::lastDrawCalls() const { return batcher_->drawCalls(); }

}  // namespace platform::gfx
