#pragma once
#include <stdexcept>
#include <string>

#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {
class TextureLoader;
}

// Where clips get the pictures they show, by URL. The program gives one
// (usually a ChargeurTexturesClip over its texture loader); logic tests give a
// stub that hands out pictures made on the spot. Loop thread only; the source
// must outlive every clip that loads while it is set.
class SourceTexturesClip {
public:
    virtual ~SourceTexturesClip() = default;
    // A texture for that URL, loading or ready; never throws for a bad URL.
    virtual platform::gfx::Texture charger(const std::string& url) = 0;

    // The slot every clip loads through; null empties it.
    static void defSource(SourceTexturesClip* source) { source_ = source; }
    static bool disponible() { return source_ != nullptr; }
    // SourceTexturesAbsente when nothing was given.
    static SourceTexturesClip& source();

private:
    static inline SourceTexturesClip* source_ = nullptr;
};

// A clip asked for a picture while no texture source is set.
class SourceTexturesAbsente : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The program's loader, shared with everything else it shows.
class ChargeurTexturesClip : public SourceTexturesClip {
public:
    explicit ChargeurTexturesClip(platform::gfx::TextureLoader& chargeur) : chargeur_(chargeur) {}
    platform::gfx::Texture charger(const std::string& url) override;

private:
    platform::gfx::TextureLoader& chargeur_;
};
