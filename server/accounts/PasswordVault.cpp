/*
 * Wraps libsodium's password hashing: seal() makes a self-describing string and matches() checks a
 * value against it.
 */
#include "server/accounts/PasswordVault.h"

#include <stdexcept>

#include <sodium.h>

PasswordVault::PasswordVault() {
    // A positive result means the library was already initialised, so only a negative one is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::string PasswordVault::seal(std::string_view clientHash) const {
    char out[crypto_pwhash_STRBYTES];
    // The string written to out includes the salt and the cost limits, so matches() needs no other
    // stored data.
    if (crypto_pwhash_str_alg(out, clientHash.data(), clientHash.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("password hashing ran out of memory");
    return out;
}

bool PasswordVault::matches(std::string_view sealed, std::string_view clientHash) const {
    if (sealed.empty() || sealed.size() >= crypto_pwhash_STRBYTES) return false;
    std::string terminated(sealed);  // the library wants a NUL-terminated string
    return crypto_pwhash_str_verify(terminated.c_str(), clientHash.data(), clientHash.size()) == 0;
}

const std::string& PasswordVault::decoy() const {
    // If seal() throws, the flag stays unset and the next call tries again.
    std::call_once(decoyMade_, [this] {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        decoy_ = seal({reinterpret_cast<const char*>(secret), sizeof secret});
    });
    return decoy_;
}
