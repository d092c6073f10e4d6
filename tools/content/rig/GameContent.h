#pragma once
#include <string>
#include <utility>
#include <vector>

#include "corvelle/donnees/DonneesInitialisation.h"
#include "tools/content/rig/Critters.h"
#include "tools/content/rig/Drawing.h"
#include "tools/content/rig/Effects.h"
#include "tools/content/rig/MouseRig.h"
#include "tools/content/rig/Wardrobe.h"

// The game's clip content as one description: the content tool draws every
// picture of it and the world server sends the records that name them, so
// the two cannot drift apart. Everything is built fresh on each call and is
// the same on every run.
namespace rig {

// Every picture the records name, each path once.
std::vector<Drawing> drawings();

// The start data's effects, monsters and clothing table.
void fillStartData(DonneesInitialisation& data);

// The clip cache sent at login: the player rig ("souris") and the pets.
std::vector<std::pair<std::string, DonneeClipAnim>> cachedClips();

inline constexpr const char* MOUSE_CACHE_CODE = "souris";

}  // namespace rig
