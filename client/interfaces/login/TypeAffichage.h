#pragma once
#include <cstdint>

// Which panel of the login page is showing.
enum class TypeAffichage : std::uint8_t {
    LOGIN = 0,
    CREATION_COMPTE = 1,
    LOGIN_STEAM = 2,
    SELECTION_LANGUE = 3,
};
