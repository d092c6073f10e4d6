#pragma once
#include <mutex>
#include <string>
#include <string_view>

// Slow salted hashing (Argon2id, libsodium's interactive limits) of the
// password form the client sends. The client's value itself is never kept.
// Every method may be called from any thread.
class PasswordVault {
public:
    PasswordVault();  // initialises libsodium; throws std::runtime_error
    std::string seal(std::string_view clientHash) const;  // throws std::runtime_error when out of memory
    bool matches(std::string_view sealed, std::string_view clientHash) const;
    // A seal of a random value, made once on first use: checking a password
    // against it costs what checking a real account's costs, so an unknown
    // name answers as slowly as a known one. Throws as seal() does.
    const std::string& decoy() const;

private:
    mutable std::once_flag decoyMade_;
    mutable std::string decoy_;
};
