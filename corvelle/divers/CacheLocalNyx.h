#pragma once
#include <optional>
#include <string>

namespace platform {
class KeyValueStore;
}

// The client's persistent key/value storage and the keys shared by the
// library. Static; the store is handed in by the host and outlives its use.
// Without a store, reads find nothing and writes are dropped.
//
// The remembered password (MDP) never goes to this store: it belongs in the
// system's secret service, and where there is none it is not remembered.
class CacheLocalNyx {
public:
    struct CLES {
        static constexpr const char* DERNIER_LOGIN = "dernier_login";
        static constexpr const char* USERNAME = "username";
        static constexpr const char* MDP = "mdp";
        static constexpr const char* COMMUNAUTE = "communaute.v3";
    };

    static void initialiser(platform::KeyValueStore* stockage) { stockage_ = stockage; }

    static void enregistrer(const std::string& cle, const std::string& valeur);
    static std::optional<std::string> recup(const std::string& cle);
    static bool possede(const std::string& cle);
    static void supprimer(const std::string& cle);
    static void vider();

private:
    static inline platform::KeyValueStore* stockage_ = nullptr;
};
