#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The host's command bridge as the client sees it: a named command with one JSON
// object of arguments, answered later on the loop thread with nothing on success
// or an error text. instance is null when the client runs without a host; the
// game's services scope sets it and clears it.
class PontHoteQOR {
public:
    using Reponse = std::function<void(const std::optional<std::string>& erreur)>;

    static inline PontHoteQOR* instance = nullptr;

    virtual ~PontHoteQOR() = default;
    virtual void invoke(const std::string& commande, const nlohmann::json& arguments, Reponse reponse) = 0;

    // Presence through the host's set_presence. Without a host nothing is sent; a
    // refusal is logged (a repeated one only once) and otherwise ignored.
    static void setRPC(const std::string& details, const std::string& etat, const std::string& grandTexte,
                       const std::string& petitTexte, const std::string& idGroupe = "", std::int32_t tailleGroupe = 0,
                       std::int32_t maxGroupe = 0, const std::string& secretRejoindre = "");
};
