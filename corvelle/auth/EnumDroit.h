#pragma once
#include <cstdint>

// Right codes received at login.
enum class EnumDroit : std::uint8_t {
    ARBITRE = 3,
    MODERATEUR = 5,
    ADMIN = 10,
};
