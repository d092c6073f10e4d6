/*
 * Applies the launch parameters to the configuration, the debug flag and the sound engine; an
 * absent parameter leaves its setting untouched.
 */
#include "ParametresPageQOR.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "ConfigQOR.h"
#include "corvelle/son/MoteurSon.h"

std::optional<std::string> ParametresPageQOR::lire(const std::string& nom) {
    const auto it = valeurs.find(nom);
    if (it == valeurs.end()) return std::nullopt;
    return it->second;
}

void ParametresPageQOR::appliquer() {
    if (lire("login") == "0") ConfigQOR::AFFICHER_CHAMP_LOGIN = false;
    // Presence alone counts, so "debug" with the value "0" still sets the flag.
    if (lire("debug")) DEBUG = true;
    if (const auto vol = lire("vol")) {
        double v = 0;
        const auto [fin, erreur] = std::from_chars(vol->data(), vol->data() + vol->size(), v);
        // Trailing characters disqualify the number: "0.5" is applied, "0.5abc" is only logged.
        if (erreur == std::errc() && fin == vol->data() + vol->size())
            MoteurSon::defVolumeGlobal(v);
        else
            spdlog::warn("[launch] \"vol\" is not a number: {}", *vol);
    }
}
