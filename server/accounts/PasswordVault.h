#pragma once
#include <string>
#include <string_view>

// Slow salted hashing (Argon2id, libsodium's interactive limits) of the
// password form the client sends. The client's value itself is never kept.
class PasswordVault {
public:
    PasswordVault();  // initialises libsodium; throws std::runtime_error
    std::string seal(std::string_view clientHash) const;  // throws std::runtime_error when out of memory
    bool matches(std::string_view sealed, std::string_view clientHash) const;
};
