#pragma once
#include <optional>
#include <string>

#include "corvelle/divers/CacheLocalNyx.h"

// The game's keys over CacheLocalNyx, with typed writes and reads.
class CacheLocalQOR {
public:
    struct CLES : CacheLocalNyx::CLES {
        static constexpr const char* EFFETS_EAU = "effet_eau";
        static constexpr const char* EFFETS_LUMIERE = "effet_lumiere";
        static constexpr const char* OPTIM_AUTO = "optim_auto";
        static constexpr const char* VOLUME_GLOBAL = "volume_global";
        static constexpr const char* VOLUME_MUSIQUE = "volume_musique";
        static constexpr const char* VOLUME_FX = "volume_fx";
        static constexpr const char* PLEIN_ECRAN = "fullscreen";
        static constexpr const char* AFFICHER_PSEUDO_PRINCIPAL = "afficher_pseudo";
    };

    static void enregistrer(const std::string& cle, const std::string& valeur);
    static void enregistrer(const std::string& cle, const char* valeur) { enregistrer(cle, std::string(valeur)); }
    static void enregistrer(const std::string& cle, double valeur);  // shortest decimal form: 0.7, 1
    static void enregistrer(const std::string& cle, bool valeur);    // "true" or "false"

    // With a true default everything but "false" reads as true (absence too);
    // with a false default only "true" does. Case matters.
    static bool recupBooleen(const std::string& cle, bool vraiParDefaut = true);
    // The text as a decimal number; absence or anything else gives NaN.
    static double recupNombre(const std::string& cle);
    static bool possede(const std::string& cle) { return CacheLocalNyx::possede(cle); }
};
