#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/accounts/Rights.h"

// A logged-in player.
struct Player {
    std::int32_t id = 0;       // account identifier, or a guest number
    std::int32_t code = 0;     // in-game player code, unique for the run
    std::string name;          // without tag
    std::string tag;
    bool guest = false;
    std::optional<std::int64_t> accountId;
    std::vector<std::uint8_t> rights;
    std::uint8_t community = 0;
    std::string room;  // chat lines reach the players of the same room
    std::chrono::steady_clock::time_point since;  // login

    std::string fullName() const { return name + "#" + tag; }
    bool staff() const { return isStaff(rights); }
    bool has(Right r) const { return hasRight(rights, r); }
};
