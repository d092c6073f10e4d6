#pragma once
#include <string>
#include <string_view>

// Player names: 3 to 16 characters, each a letter, a digit, "_" or "-" (ASCII).
inline constexpr std::size_t NAME_MIN_LENGTH = 3;
inline constexpr std::size_t NAME_MAX_LENGTH = 16;

bool isValidPlayerName(std::string_view name);

// The name as typed at login, without a "#tag" the player may have added.
std::string_view nameWithoutTag(std::string_view name);
