#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/ElementLook.h"
#include "tools/content/rig/Drawing.h"

// Clothing and weapon appearances: look elements whose pieces are pictures
// of the equipment library, "equipement/<code>/<slot>.png", placed on the
// rig's slots by their pivots.
namespace rig {

std::string piecePath(int code, std::string_view slot);

std::vector<Drawing> wardrobeDrawings();
// The clothing table of the start data, by identifier.
std::vector<std::pair<int, ElementLook>> clothing();
// Sword, dagger (both hands), shield and bow, each with its appearance.
std::vector<DonneeArme> weapons();

}  // namespace rig
