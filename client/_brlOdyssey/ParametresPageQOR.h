#pragma once
#include <map>
#include <optional>
#include <string>

// The launch parameters a page would read from its query: "login", "debug" and
// "vol". The host fills valeurs from its command line before the launch.
struct ParametresPageQOR {
    static inline std::map<std::string, std::string> valeurs;
    static inline bool DEBUG = false;

    static std::optional<std::string> lire(const std::string& nom);
    // "login" equal to "0" hides the login field, a present "debug" sets DEBUG,
    // "vol" sets the global volume when it is a decimal number (logged otherwise).
    static void appliquer();
};
