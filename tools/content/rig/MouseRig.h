#pragma once
#include <string_view>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "tools/content/rig/Drawing.h"

// The player character: a mouse creature whose body parts are pictures under
// MOUSE_SOURCE and whose slots take look pieces (clothing, weapons, the
// reward object, a carried mobile). It faces right, feet at (0, 0).
namespace rig {

inline constexpr std::string_view MOUSE_SOURCE = "anim/souris/";

// Slots of the rig, as look pieces name them.
namespace slot {
inline constexpr std::string_view HEAD = "tete";
inline constexpr std::string_view GLASSES = "lunette";
inline constexpr std::string_view NECK = "cou";
inline constexpr std::string_view BODY = "corps";
inline constexpr std::string_view RIGHT_HAND = "arme1";  // the near hand
inline constexpr std::string_view LEFT_HAND = "arme2";   // the far hand
inline constexpr std::string_view OBJECT = "objet";      // the reward shown overhead
inline constexpr std::string_view LOAD = "poids";        // a carried mobile
}  // namespace slot

std::vector<Drawing> mouseDrawings();
// Every animation the client plays on a player, posture variants included.
DonneeClipAnim mouseCreature();

}  // namespace rig
