#pragma once
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "tools/content/rig/Drawing.h"

// The effect table of the start data: short timelines of a few white
// pictures (sparks, rings, flashes) tinted per effect.
namespace rig {

inline constexpr std::string_view EFFECT_SOURCE = "anim/fx/";

struct EffectClip {
    int id;
    std::string cacheCode;  // empty: not cached
    DonneeClipAnim clip;
    bool orientable = false;  // mirrored with its mobile's facing
    bool stretchable = false;  // scaled to its mobile's shadow
    int stretchOffset = 0, stretchWidth = 0;
};

std::vector<Drawing> effectDrawings();
std::vector<EffectClip> effects();

}  // namespace rig
