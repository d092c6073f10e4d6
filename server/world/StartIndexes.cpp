/*
 * Holds two fixed tables that pair numbers with animation and sound names, and hands them out as
 * read-only spans. The numbers are written out rather than taken from the position, and both sides
 * rely on them, so changing one gives its name a different meaning in the messages that use it.
 */
#include "server/world/StartIndexes.h"

#include <array>

namespace {

// Idle, walk, run, jump, death, hit, the attacks of each hand (weapon posture
// prefixes included), parries, casting, skills, bows and the reward pose.
constexpr auto ANIMATIONS = std::to_array<IndexedName>({
    {1, "statique"},
    {2, "marche"},
    {3, "course"},
    {4, "saut"},
    {5, "saut-fin"},
    {6, "mort"},
    {7, "touche"},
    {8, "attaque1"},
    {9, "attaque2"},
    {10, "attaque3"},
    {11, "attaqueG1"},
    {12, "attaqueG2"},
    {13, "attaqueG3"},
    {14, "parade-prep"},
    {15, "parade"},
    {16, "paradeG-prep"},
    {17, "paradeG"},
    {18, "incantation1"},
    {19, "ambi_comp1"},
    {20, "ambi_compG1"},
    {21, "arc_charge"},
    {22, "arc_tir"},
    {23, "arcG_chargeG"},
    {24, "arcG_tirG"},
    {25, "recompensestart"},
    {26, "recompense"},
});

// Numbered separately from the animations: 1 is "bouton1" here and "statique" there. A name may
// contain a folder, as 28, "pas/herbe", does.
constexpr auto SOUNDS = std::to_array<IndexedName>({
    {1, "bouton1"},
    {2, "epee"},
    {3, "swoosh"},
    {4, "xp"},
    {5, "niveausup"},
    {6, "pret"},
    {7, "objectif"},
    {8, "objectif2"},
    {9, "coffre2"},
    {10, "arc0"},
    {11, "arc1"},
    {12, "arc2"},
    {13, "buisson0"},
    {14, "buisson1"},
    {15, "buisson2"},
    {16, "cuisson"},
    {17, "gaz"},
    {18, "sel"},
    {19, "plop"},
    {20, "ting"},
    {21, "brille"},
    {22, "soins2"},
    {23, "poison2"},
    {24, "glace"},
    {25, "flamme"},
    {26, "elec"},
    {27, "parade1"},
    {28, "pas/herbe"},
    {29, "musique1"},
    {30, "ambiance1"},
});

}  // namespace

// The arrays live as long as the program, so a caller may keep the span without copying the
// entries.
std::span<const IndexedName> animationIndex() { return ANIMATIONS; }
std::span<const IndexedName> soundIndex() { return SOUNDS; }
