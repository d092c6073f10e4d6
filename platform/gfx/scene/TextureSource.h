#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/image/Image.h"
#include "platform/gfx/scene/GpuName.h"
#include "platform/gfx/scene/VisibleTexels.h"

namespace platform::gfx {

// The pixels behind one or more textures. Scene code only holds it; the renderer
// uploads it on first draw and owns the GPU copy. A source that failed stays
// empty (0 x 0) and everything using it draws nothing.
class TextureSource {
public:
    enum class State : std::uint8_t { Loading, Ready, Failed };
    // Called once when loading ends: true when loaded, false when it failed.
    using SettledListener = std::function<void(bool loaded)>;

    // Straight-alpha pixels; premultiplied here for the renderer.
    static std::shared_ptr<TextureSource> fromImage(Image image);
    // PNG or JPEG bytes decoded on the calling thread (tools, tests; the loader
    // decodes off the loop); a decoding failure is logged once with `what` and
    // gives a failed source.
    static std::shared_ptr<TextureSource> fromEncoded(std::span<const std::uint8_t> bytes, const std::string& what);
    static std::shared_ptr<TextureSource> loading();
    // Ready storage of that size whose content the renderer draws (render targets).
    static std::shared_ptr<TextureSource> blank(int width, int height);
    // Ready, transparent pixels kept in memory after upload, for content that grows
    // (glyph atlases): write premultiplied pixels into pendingPixels(), then
    // markDirty() the changed rectangle; the renderer re-sends only that part.
    static std::shared_ptr<TextureSource> updatable(int width, int height);

    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;

    // Ends loading with straight-alpha pixels, bytes to decode on the calling
    // thread, or a failure; only the first call counts.
    void finish(Image image);
    void finish(std::span<const std::uint8_t> bytes, const std::string& what);
    void fail(const std::string& what, const std::string& why);

    // Runs listener now when already settled, otherwise once loading ends.
    void onSettled(SettledListener listener);

    State state() const { return state_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool linearFiltering = true;
    // Texture coordinates past the edges wrap around (tiling) instead of clamping.
    bool repeat = false;

    // For the renderer: premultiplied pixels waiting for upload (released once
    // uploaded), and the GPU name it gave them.
    Image& pendingPixels() { return image_; }
    bool needsUpload() const { return state_ == State::Ready && (!gpuName_ || !dirty_.empty()); }
    std::uint32_t gpuName() const { return gpuName_.get(); }
    void setGpuName(GpuName name) { gpuName_ = std::move(name); }
    void releasePixels();
    using Region = TexelRegion;
    void markDirty(Region region);
    // The part of an uploaded source to send again; empty when none.
    Region dirtyRegion() const { return gpuName_ ? dirty_ : Region{}; }
    bool gpuRepeat = false;  // the wrap mode the GPU copy was given
    // The part of `frame` (source pixels) holding texels that are not fully
    // transparent, known once the pixels are uploaded; until then, and for
    // updatable sources, the frame itself.
    Region visibleIn(Region frame) const { return visible_.within(frame); }

private:
    TextureSource() = default;
    void settle(bool loaded);

    State state_ = State::Loading;
    Image image_;
    GpuName gpuName_;
    bool updatable_ = false;
    Region dirty_;
    VisibleTexels visible_;
    std::vector<SettledListener> listeners_;
};

}  // namespace platform::gfx
