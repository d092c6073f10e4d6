#pragma once
#include <cstdint>
#include <filesystem>
#include <map>

#include "server/accounts/ProfileState.h"
#include "server/accounts/ProfileStore.h"

struct Player;

// Every player's profile: accounts' in the database, guests' in memory for
// as long as they are connected.
class Profiles {
public:
    explicit Profiles(const std::filesystem::path& dataFile) : store_(dataFile) {}

    ProfileState load(const Player& player);  // throws StoreError
    void save(const Player& player, const ProfileState& state);
    void forget(const Player& player);  // a guest left

private:
    ProfileStore store_;
    std::map<std::int32_t, ProfileState> guests_;  // by player code
};
