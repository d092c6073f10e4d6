#pragma once
#include <string>
#include <vector>

#include "corvelle/donnees/DonneeClipAnim.h"
#include "tools/content/rig/Drawing.h"

// Monsters and pets: small creatures of two or three pictures each, with an
// idle ("statique") and a walk ("marche"), monsters also a hit, an attack
// and a death.
namespace rig {

struct CritterClip {
    int id;                 // monster identifier of the start data; 0 for pets
    std::string cacheCode;  // where the clip cache files it
    DonneeClipAnim clip;
};

std::vector<Drawing> critterDrawings();
std::vector<CritterClip> monsters();
std::vector<CritterClip> pets();

}  // namespace rig
