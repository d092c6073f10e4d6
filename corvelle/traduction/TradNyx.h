#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Langue.h"

namespace platform {
class HttpClient;
}

// Translation of the texts the player reads. Texts are keys ("$cle" or "cle"),
// or compound texts holding references; "%1", "%2"... are parameters and
// "(masculine|feminine)" pairs choose a form by gender. Static, like the page's.
class TradNyx {
public:
    using Parametres = std::vector<std::string>;
    using Retour = std::function<void()>;
    using Affecteur = std::function<void(const std::string&)>;

    // Where translation files come from: urlWeb + "trad/<file>-<language>.txt".
    static void configurer(platform::HttpClient* http, std::string urlWeb);

    // Loads a file once per run, parsing it over several loop turns; retour is
    // called when done, whether it worked or not. A language that is not a code
    // of letters, digits and "-" is refused.
    static void chargerFichierLangue(const std::string& langue, const std::string& fichier, Retour retour);
    // Adds the entries of a file's text to a language's table.
    static void analyserFichier(const std::string& langue, std::string_view contenu);
    static void selectionnerLangue(const std::string& langue);
    static bool codeLangueValide(std::string_view langue);

    static std::string trad(std::string_view texte, const Parametres& parametres = {});
    static std::string tradGenre(bool feminin, std::string_view texte, const Parametres& parametres = {});
    // Gender: 0 neutral, 1 masculine, 2 feminine.
    static std::string recupTexteDansLangue(const std::string& langue, int genre, std::string_view texte,
                                            const Parametres& parametres = {});

    // Elements that show a translated text register here to be refreshed on a
    // language change; an element unregisters itself before it dies.
    static void definirTraduction(const void* element, std::string texte, Affecteur affecter);
    static void oublierElement(const void* element);
    static void actualiserElementsTraduisibles();

    static void ajouterTexteLangue(const std::string& langue, const std::string& cle, std::string texte);
    static std::string recupLangueEnCours();
    static bool estOperationnel();
    static void resetCache();
    // Drops a language's table, as if none of its files had been read.
    static void oublierLangue(const std::string& langue);
    static void resetCacheElementsTraduisibles();

private:
    struct ElementTraduisible {
        std::string texte;
        Affecteur affecter;
    };

    struct AnalyseEnCours;
    static void analyserParTranches(const std::string& langue, std::string contenu, Retour retour);
    static void analyserTranche(std::shared_ptr<AnalyseEnCours> analyse);
    static std::string resoudre(const Langue& langue, std::string_view texte, Parametres parametres);
    static std::string chercher(const Langue& langue, const std::string& cle, std::string_view repli);

    static inline std::unordered_map<std::string, Langue> indexLangue;
    static inline std::string langueEnCours;
    static inline std::unordered_map<std::string, std::string> cacheTraductions;
    static inline std::map<const void*, ElementTraduisible> cacheElementsTraduisibles;
    static inline std::set<std::string> indexFichierDejaCharge;
    static inline platform::HttpClient* http_ = nullptr;
    static inline std::string urlWeb_;
};
