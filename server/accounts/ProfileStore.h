#pragma once
#include <cstdint>
#include <filesystem>

#include "server/accounts/ProfileState.h"
#include "server/accounts/SqliteDb.h"

// Profiles of accounts, in the accounts database (a connection of its own).
// The tables are created when missing, and an account that has no profile
// yet, older than them or new, gets the starting profile on first load.
// Every method throws StoreError when the database fails.
class ProfileStore {
public:
    explicit ProfileStore(const std::filesystem::path& file);

    ProfileState load(std::int64_t accountId);
    void save(std::int64_t accountId, const ProfileState& state);

private:
    SqliteDb db_;
};
