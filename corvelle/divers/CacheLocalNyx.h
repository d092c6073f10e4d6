#pragma once
#include <functional>
#include <optional>
#include <string>

namespace platform {
class KeyValueStore;
class SecretStore;
}

// The client's persistent key/value storage and the keys shared by the
// library. Static; the store is handed in by the host and outlives its use.
// Without a store, reads find nothing and writes are dropped.
//
// The remembered password (MDP) never goes to the key/value store: writes of it go
// to the system's secret service, asynchronously; where there is none (or no
// secret store was handed in) it is simply not remembered. Read it with
// recupMotDePasse; recup(MDP) finds nothing.
class CacheLocalNyx {
public:
    struct CLES {
        static constexpr const char* DERNIER_LOGIN = "dernier_login";
        static constexpr const char* USERNAME = "username";
        static constexpr const char* MDP = "mdp";
        static constexpr const char* COMMUNAUTE = "communaute.v3";
    };

    static void initialiser(platform::KeyValueStore* stockage, platform::SecretStore* secrets = nullptr) {
        stockage_ = stockage;
        secrets_ = secrets;
    }

    static void enregistrer(const std::string& cle, const std::string& valeur);
    static std::optional<std::string> recup(const std::string& cle);
    static bool possede(const std::string& cle);
    static void supprimer(const std::string& cle);
    static void vider();
    // The remembered password, or nothing; the answer comes later, on the loop.
    static void recupMotDePasse(std::function<void(std::optional<std::string>)> suite);

private:
    static inline platform::KeyValueStore* stockage_ = nullptr;
    static inline platform::SecretStore* secrets_ = nullptr;
};
