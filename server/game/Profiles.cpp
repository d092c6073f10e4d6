/*
 * Routes each profile by whether the player has an account: to the database if so, else to a map
 * keyed by player code.
 */
#include "server/game/Profiles.h"

#include <chrono>

#include "server/accounts/StartingProfile.h"
#include "server/game/Player.h"

ProfileState Profiles::load(const Player& player) {
    if (player.accountId) return store_.load(*player.accountId);
    auto it = guests_.find(player.code);
    if (it == guests_.end()) {
        using namespace std::chrono;
        auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        // A guest's first load stores the starting profile, so later loads return that one until
        // save() replaces it.
        it = guests_.emplace(player.code, starting_profile::make(now)).first;
    }
    return it->second;
}

void Profiles::save(const Player& player, const ProfileState& state) {
    if (player.accountId) store_.save(*player.accountId, state);
    else guests_[player.code] = state;
}

void Profiles::forget(const Player& player) {
    if (!player.accountId) guests_.erase(player.code);
}
