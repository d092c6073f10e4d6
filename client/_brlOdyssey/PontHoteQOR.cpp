/*
 * Packs the presence fields into one JSON object and sends it to the host as a command, logging a
 * refusal when its text differs from the previous one.
 */
#include "PontHoteQOR.h"

#include <spdlog/spdlog.h>

void PontHoteQOR::setRPC(const std::string& details, const std::string& etat, const std::string& grandTexte,
                         const std::string& petitTexte, const std::string& idGroupe, std::int32_t tailleGroupe,
                         std::int32_t maxGroupe, const std::string& secretRejoindre) {
    if (!instance) return;
    const nlohmann::json arguments{{"details", details},     {"state", etat},          {"largeText", grandTexte},
                                   {"smallText", petitTexte}, {"partyId", idGroupe},     {"partySize", tailleGroupe},
                                   {"partyMax", maxGroupe},   {"joinSecret", secretRejoindre}};
    instance->invoke("set_presence", arguments, [](const std::optional<std::string>& erreur) {
        // Discord absent fails every update alike: say it once, not on every screen.
        static std::string derniereErreur;
        // A success forgets the last error, so the same failure is logged again if it returns:
        // error, error, success, error gives two warnings. The static is shared by the replies of
        // all calls.
        if (!erreur) return derniereErreur.clear();
        if (*erreur == derniereErreur) return;
        derniereErreur = *erreur;
        spdlog::warn("[presence] {}", *erreur);
    });
}
