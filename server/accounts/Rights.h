#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

// Right codes carried by the login success message.
enum class Right : std::uint8_t { Arbitre = 3, Moderateur = 5, Admin = 10 };

inline bool hasRight(const std::vector<std::uint8_t>& rights, Right r) {
    return std::find(rights.begin(), rights.end(), static_cast<std::uint8_t>(r)) != rights.end();
}

// Moderators and admins: staff chat, kick, no chat throttle.
inline bool isStaff(const std::vector<std::uint8_t>& rights) {
    return hasRight(rights, Right::Moderateur) || hasRight(rights, Right::Admin);
}
