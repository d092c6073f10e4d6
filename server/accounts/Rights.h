#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "corvelle/auth/EnumDroit.h"

// Right codes carried by the login success message: the client's own table.
using Right = EnumDroit;

inline bool hasRight(const std::vector<std::uint8_t>& rights, Right r) {
    return std::find(rights.begin(), rights.end(), static_cast<std::uint8_t>(r)) != rights.end();
}

// Moderators and admins: staff chat, kick, no chat throttle.
inline bool isStaff(const std::vector<std::uint8_t>& rights) {
    return hasRight(rights, Right::MODERATEUR) || hasRight(rights, Right::ADMIN);
}
