#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include <optional>
#include <span>

#include "corvelle/donnees/DonneeArme.h"
#include "corvelle/donnees/Look.h"
#include "server/accounts/ProfileState.h"

// What a new player owns before playing, and the clips the profile and the
// stable name. Every starting value lives here.
namespace starting_profile {

// Cache code, in the clip cache block sent at login, of the player character.
inline constexpr std::string_view CHARACTER_CLIP = "souris";

// Pet kinds: the monster code the stable carries, and the cache code of the
// kind's clip in the login's block. Codes above the world's monsters, so the
// two never mix.
struct PetKind {
    int monster;
    std::string_view clip;
};
inline constexpr PetKind SNAIL{101, "familier-escargot"};
inline constexpr PetKind FROG{102, "familier-grenouille"};
inline constexpr PetKind FLEDGLING{103, "familier-oiselet"};
inline constexpr std::array PET_KINDS{SNAIL, FROG, FLEDGLING};

// The cache code of a pet kind's clip; empty for a kind no longer known.
std::string_view petClip(int monster);

// For an account created at `registered` (seconds since 1970, UTC).
ProfileState make(std::int64_t registered);

// What every character wears until it can change its equipment: a straw hat
// and a scarf of the clothing table, a sword in the right hand.
inline constexpr std::array OUTFIT{101, 104};
inline constexpr int RIGHT_HAND_WEAPON = 201;
Look outfit();
// The look of these clothing identifiers; unknown ones show nothing.
Look lookOf(std::span<const int> clothing);
std::optional<DonneeArme> rightHand();

}  // namespace starting_profile
