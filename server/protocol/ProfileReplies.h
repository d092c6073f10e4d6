#pragma once
#include <cstdint>
#include <string_view>

#include "corvelle/reseau/MsgNyx.h"

struct DonneeEcurie;
struct DonneeProfilJoueur;

// The pet identifier that names no pet: none is out.
inline constexpr std::uint16_t NO_PET = 0xFFFF;

MsgNyx buildProfile(const DonneeProfilJoueur& profile);                  // 0x8035
MsgNyx buildTitleChanged(std::int32_t mobileId, std::uint16_t title);   // 0x806B
MsgNyx buildStable(const DonneeEcurie& stable);                          // 0x803E
MsgNyx buildPetName(std::uint16_t pet, std::string_view name);          // 0x803F
MsgNyx buildCurrentPet(std::uint16_t pet);                              // 0x8067
