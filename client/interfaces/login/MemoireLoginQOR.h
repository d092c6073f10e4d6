#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {
class KeyValueStore;
class SecretStore;
}  // namespace platform

// The login remembered between runs: the names in the key/value store, the
// password only in the secret store, never in the clear. A missing store
// remembers nothing; a store that fails is logged by it and changes nothing
// here. Stores are not owned and must outlive their use; loop thread only.
class MemoireLoginQOR {
public:
    static constexpr const char* DERNIER_LOGIN = "dernier_login";
    static constexpr const char* USERNAME = "username";
    static constexpr const char* MDP = "mdp";

    void defStockage(platform::KeyValueStore* stockage, platform::SecretStore* secrets);

    std::optional<std::string> nom() const;
    // The remembered password comes later, from the loop; nothing when unknown.
    void motDePasse(std::function<void(std::optional<std::string>)> suite) const;
    // An empty password forgets the one remembered.
    void enregistrer(const std::string& nom, const std::string& motDePasse);

private:
    platform::KeyValueStore* stockage_ = nullptr;
    platform::SecretStore* secrets_ = nullptr;
};
