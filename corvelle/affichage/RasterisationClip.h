#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "corvelle/affichage/ClipAnim.h"
#include "platform/app/FrameTicker.h"

namespace platform::gfx {
class Renderer;
}

// What pre-rendering draws with: the renderer, and the display frames that
// spread an asynchronous run (not needed for a synchronous one). Both must
// outlive the run.
struct ApplicationClip {
    platform::gfx::Renderer* rendu = nullptr;
    platform::FrameTicker* ticker = nullptr;
};

// One run of a clip's pre-rendering: each frame shown, measured and drawn
// into a texture of its bounds plus a 2 px margin, then the clip plays the
// textures as one sprite. A frame's side is capped (what lies beyond, around
// the clip's origin, is cut) and so is the memory of one clip's frames (later
// frames repeat the last one drawn); either cap is logged once per clip.
// Asynchronous runs draw one frame per display frame, once no picture the
// frame shows is still loading. Owned by the clip while it runs.
class RasterisationClip : public std::enable_shared_from_this<RasterisationClip> {
public:
    static constexpr int COTE_MAX = 2048;
    static constexpr std::size_t MEMOIRE_MAX = std::size_t(32) << 20;

    // Runs at once (returns null) or starts an asynchronous run (returns it).
    static std::shared_ptr<RasterisationClip> lancer(ClipAnim& clip, const ApplicationClip& application, bool async);
    RasterisationClip(ClipAnim& clip, platform::gfx::Renderer& rendu);
    ~RasterisationClip();

    // Bytes of frame textures the run has made.
    std::size_t memoire() const { return memoire_; }

private:
    void rendreImage(int image);
    void terminer();
    void etapeAsynchrone();
    bool imagesEnAttente() const;
    bool reserver(std::size_t octets);

    ClipAnim& clip_;
    platform::gfx::Renderer& rendu_;
    platform::FrameTicker* ticker_ = nullptr;
    platform::FrameCallbackId ecoute_ = 0;
    std::shared_ptr<ListeImagesRasterisees> images_;
    int index_ = 0, indexAffiche_ = -1;
    std::size_t memoire_ = 0;
    bool plafondSignale_ = false;
};
