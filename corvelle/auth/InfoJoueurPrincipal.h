#pragma once
#include <optional>
#include <string>

// What the client knows of the local player's language before and after login.
struct InfoJoueurPrincipal {
    static inline std::string langueClient = "en";
    static inline std::string langueDefaut = "en";
    static inline std::string pays;
    static inline std::string langueEnCours = "en";
    static inline std::string drapeauPays;
    static inline bool sensLectureInverse = false;
    static inline bool langueCaractereNonLatin = false;
    static inline std::string policeLangue = "Verdana";
    static inline std::string salonEnCours;

    // The language announced in the handshake: the stored "locale" when there is one,
    // else the part after the first "-" of the system's preferred language (lower case),
    // else "en".
    static void initialisation(const std::optional<std::string>& localeStockee, const std::string& langueSysteme);
};
