#pragma once
#include <cstdint>

// Authentication kind of the login request.
enum class EnumTypeAuthentification : std::uint8_t {
    NORMAL = 0,
    KONGREGATE = 1,
    ARMORGAMES = 2,
    G2A = 3,
    STEAM = 4,
    GOOGLE = 5,
    FACEBOOK = 6,
};
