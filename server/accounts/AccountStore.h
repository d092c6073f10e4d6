#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/accounts/SqliteDb.h"

struct Account {
    std::int64_t id = 0;
    std::string name;
    std::string tag;
    std::string secret;  // libsodium password-hash string; never the client's value
    std::vector<std::uint8_t> rights;
};

struct NewAccount {
    std::string name;
    std::string tag;
    std::string mail;  // empty: none
    std::string secret;
    std::vector<std::uint8_t> rights;
};

enum class CreateOutcome { Created, NameTaken, MailTaken };

// Accounts in SQLite. Names and e-mails are unique without regard to case.
// Every method throws StoreError when the database fails.
class AccountStore {
public:
    explicit AccountStore(const std::filesystem::path& file);

    std::optional<Account> findByName(std::string_view name);
    bool mailTaken(std::string_view mail);
    CreateOutcome create(const NewAccount& account);
    // Creates the account, or replaces the secret and rights of the one with that name.
    void createOrUpdate(const NewAccount& account);

private:
    SqliteDb db_;
};
