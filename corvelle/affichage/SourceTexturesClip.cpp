/*
 * Gives access to the texture source in use, failing loudly when none is set, and forwards loads
 * to the platform's loader.
 */
#include "corvelle/affichage/SourceTexturesClip.h"

#include "platform/gfx/scene/TextureLoader.h"

SourceTexturesClip& SourceTexturesClip::source() {
    if (!source_) throw SourceTexturesAbsente("no clip texture source: give one with SourceTexturesClip::defSource first");
    return *source_;
}

platform::gfx::Texture ChargeurTexturesClip::charger(const std::string& url) { return chargeur_.load(url); }
