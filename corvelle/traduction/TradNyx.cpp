/*
 * Loads translation files into one table per language and turns keys or compound texts into the
 * text shown. A download is parsed in slices posted to the event loop. A lookup goes through
 * recupTexteDansLangue(), which tries the cache, has resoudre() replace references and parameters,
 * then picks the gender form. The cache holds finished texts, so it is cleared once a table or the
 * chosen language has changed. Elements already registered are refreshed only by
 * actualiserElementsTraduisibles().
 */
#include "TradNyx.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <spdlog/spdlog.h>

#include "AnalyseTraductions.h"
#include "platform/app/Clock.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace {

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// Counts occurrences, not distinct numbers: "%1 %1" gives 2 and "%12" gives 1.
std::size_t compterPlaceholders(std::string_view texte) {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < texte.size(); ++i)
        if (texte[i] == '%' && estChiffre(texte[i + 1])) ++n;
    return n;
}

// Replaces each placeholder "%" + all its digits whose number is 1..limite by that
// parameter, in one pass, so that a parameter's own text is never read as a placeholder.
std::string remplacerPlaceholders(std::string_view texte, const TradNyx::Parametres& p, std::size_t limite) {
    std::string sortie;
    sortie.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        if (texte[i] == '%' && i + 1 < texte.size() && estChiffre(texte[i + 1])) {
            std::size_t fin = i + 1;
            while (fin < texte.size() && estChiffre(texte[fin])) ++fin;
            const std::string_view chiffres = texte.substr(i + 1, fin - i - 1);
            // More than six digits become 0, which no parameter has, so std::stoul cannot
            // overflow.
            const std::size_t numero = chiffres.size() > 6 ? 0 : std::stoul(std::string(chiffres));
            if (numero >= 1 && numero <= limite && numero <= p.size()) {
                sortie += p[numero - 1];
            } else {
                // A number without a parameter stays as written: "%3" with two parameters remains
                // "%3".
                sortie.append(texte.substr(i, fin - i));
            }
            i = fin;
        } else {
            sortie += texte[i++];
        }
    }
    return sortie;
}

bool estCaractereReference(char c) {
    switch (c) {
        case '(': case ')': case '{': case '}': case '[': case ']': case '<': case '>': case '$': case ',':
            return false;
        default:
            return !std::isspace(static_cast<unsigned char>(c));
    }
}

// Every reference: "$" and a brace group, or "$" and a run of reference characters.
std::vector<std::string> trouverReferences(std::string_view texte) {
    std::vector<std::string> refs;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i] != '$') continue;
        std::size_t fin = i + 1;
        if (fin < texte.size() && texte[fin] == '{') {
            const auto ferme = texte.find('}', fin);
            // An unclosed "${" is no reference and stays in the text.
            if (ferme == std::string_view::npos) continue;
            fin = ferme + 1;
        } else {
            while (fin < texte.size() && estCaractereReference(texte[fin])) ++fin;
            if (fin == i + 1) continue;
        }
        refs.emplace_back(texte.substr(i, fin - i));
        // The loop's ++i then lands on fin, the first character after the reference.
        i = fin - 1;
    }
    return refs;
}

// "${trad#cle}" and "$cle" both give "cle"; the "trad#" prefix is dropped only at the start.
std::string cleDeReference(std::string reference) {
    std::string cle;
    for (char c : reference)
        if (c != '{' && c != '}' && c != '$') cle += c;
    if (cle.rfind("trad#", 0) == 0) cle.erase(0, 5);
    return cle;
}

// The search resumes after the inserted text, so a replacement that contains avant cannot loop
// forever. avant must not be empty.
void remplacerTout(std::string& texte, const std::string& avant, const std::string& apres) {
    for (std::size_t pos = texte.find(avant); pos != std::string::npos; pos = texte.find(avant, pos + apres.size()))
        texte.replace(pos, avant.size(), apres);
}

void remplacerPremier(std::string& texte, const std::string& avant, const std::string& apres) {
    const auto pos = texte.find(avant);
    if (pos != std::string::npos) texte.replace(pos, avant.size(), apres);
}

// Every shortest "(a|b)" becomes b for the feminine and a otherwise.
std::string appliquerGenre(const std::string& texte, int genre) {
    std::string sortie;
    std::size_t i = 0;
    while (i < texte.size()) {
        const auto ouvre = texte.find('(', i);
        if (ouvre == std::string::npos) break;
        // Stops at either kind of parenthesis, so an inner "(" makes the outer one plain text: in
        // "(a(b|c)" the first "(" is copied and only "(b|c)" is a pair.
        const auto ferme = texte.find_first_of("()", ouvre + 1);
        const auto barre = texte.find('|', ouvre + 1);
        if (ferme == std::string::npos || texte[ferme] != ')' || barre == std::string::npos || barre > ferme) {
            sortie.append(texte, i, ouvre + 1 - i);
            i = ouvre + 1;
            continue;
        }
        sortie.append(texte, i, ouvre - i);
        // "venu(|e)" gives "venue" for genre 2 and "venu" for 0 and 1.
        sortie += genre == 2 ? texte.substr(barre + 1, ferme - barre - 1) : texte.substr(ouvre + 1, barre - ouvre - 1);
        i = ferme + 1;
    }
    sortie.append(texte, i);
    return sortie;
}

// A "$" at the very start is allowed, so "$cle" and "cle" are both simple, while "$a$b" is
// compound.
bool estRechercheSimple(std::string_view texte) {
    if (texte.find_first_of(" \n") != std::string_view::npos) return false;
    const auto dollar = texte.find('$', 1);
    return dollar == std::string_view::npos;
}

}  // namespace

// Call before the first load: a file requested without a client is still marked as loaded. "trad/"
// is appended directly, so urlWeb must bring its own final slash.
void TradNyx::configurer(platform::HttpClient* http, std::string urlWeb) {
    http_ = http;
    urlWeb_ = std::move(urlWeb);
}

// The language comes from the server and goes into an address: only a code.
bool TradNyx::codeLangueValide(std::string_view langue) {
    return !langue.empty() && langue.size() <= 35 && std::all_of(langue.begin(), langue.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
}

void TradNyx::chargerFichierLangue(const std::string& langue, const std::string& fichier, Retour retour) {
    if (!codeLangueValide(langue)) {
        spdlog::warn("[trad] code de langue refusé : \"{}\"", langue.substr(0, 40));
        if (retour) retour();
        return;
    }
    // insert() both tests and marks, so a file already requested is not fetched again and only
    // retour runs.
    if (!indexFichierDejaCharge.insert(langue + "#" + fichier).second || !http_) {
        if (retour) retour();
        return;
    }
    // Creates the table before the reply comes, so selectionnerLangue() already accepts this
    // language while its file loads.
    indexLangue[langue].code = langue;
    // The v parameter is the wall clock in whole days (86400000 ms each), so the address changes
    // once a day and an HTTP cache cannot serve an older day's file.
    const std::string url = urlWeb_ + "trad/" + fichier + "-" + langue + ".txt?v=" +
                            std::to_string(platform::wallClockMs() / 86400000);
    http_->get(url, [langue, retour = std::move(retour)](platform::HttpResponse reponse) mutable {
        if (reponse.ok()) return analyserParTranches(langue, reponse.text(), std::move(retour));
        const std::string erreur = reponse.error.empty() ? "HTTP " + std::to_string(reponse.status) : reponse.error;
        spdlog::warn("[trad] Problème de récupération des traductions : {}", erreur);
        if (retour) retour();
    });
}

// State that must survive between loop turns; each posted step shares it through a shared_ptr. The
// loop is held by reference and must outlive the parse.
struct TradNyx::AnalyseEnCours {
    std::string langue;
    AnalyseTraductions analyse;
    Retour retour;
    platform::EventLoop& boucle;
};

void TradNyx::analyserParTranches(const std::string& langue, std::string contenu, Retour retour) {
    analyserTranche(std::make_shared<AnalyseEnCours>(
        AnalyseEnCours{langue, AnalyseTraductions(std::move(contenu)), std::move(retour), http_->loop()}));
}

// One slice per loop turn, so no frame waits on a large file.
void TradNyx::analyserTranche(std::shared_ptr<AnalyseEnCours> a) {
    // Looked up again at each slice, because oublierLangue() may erase the table between two turns
    // and a kept reference would dangle.
    Langue& table = indexLangue[a->langue];
    table.code = a->langue;
    if (!a->analyse.tranche(table)) return a->boucle.post([a] { analyserTranche(a); });
    // Texts looked up during the parse may have been cached as missing, so they are dropped before
    // retour runs.
    cacheTraductions.clear();
    if (a->retour) a->retour();
}

void TradNyx::analyserFichier(const std::string& langue, std::string_view contenu) {
    AnalyseTraductions analyse{std::string(contenu)};
    Langue& table = indexLangue[langue];
    table.code = langue;
    // This budget covers a whole phase, so the first call normalises everything and the second
    // fills the table.
    while (!analyse.tranche(table, contenu.size() + 1)) {
    }
    cacheTraductions.clear();
}

void TradNyx::selectionnerLangue(const std::string& langue) {
    // An unknown language falls back to "en", whether or not an "en" table exists.
    langueEnCours = indexLangue.contains(langue) ? langue : "en";
    cacheTraductions.clear();
}

std::string TradNyx::trad(std::string_view texte, const Parametres& parametres) {
    return recupTexteDansLangue(langueEnCours, 0, texte, parametres);
}

std::string TradNyx::tradGenre(bool feminin, std::string_view texte, const Parametres& parametres) {
    return recupTexteDansLangue(langueEnCours, feminin ? 2 : 1, texte, parametres);
}

std::string TradNyx::recupTexteDansLangue(const std::string& langue, int genre, std::string_view texte,
                                          const Parametres& parametres) {
    if (langue.empty()) return std::string(texte);
    std::string cleCache;
    if (parametres.empty()) {
        // Only texts without parameters are cached, under keys such as "fr_2_$cle"; the gender is
        // part of the key because it changes the result.
        cleCache = langue + "_" + std::to_string(genre) + "_" + std::string(texte);
        if (auto it = cacheTraductions.find(cleCache); it != cacheTraductions.end()) return it->second;
    }
    static const Langue vide;
    auto it = indexLangue.find(langue);
    // A language without a table is resolved against an empty one, so its keys come back as their
    // own text.
    std::string resultat = resoudre(it == indexLangue.end() ? vide : it->second, texte, parametres);
    // Runs after the parameters are in, so a pair inside a parameter is resolved too.
    if (resultat.find('|') != std::string::npos) resultat = appliquerGenre(resultat, genre);
    if (parametres.empty()) cacheTraductions.emplace(std::move(cleCache), resultat);
    return resultat;
}

// A missing key is logged and shown as repli, the reference as it was written, so the gap is
// visible on screen.
std::string TradNyx::chercher(const Langue& langue, const std::string& cle, std::string_view repli) {
    if (auto it = langue.traductions.find(cle); it != langue.traductions.end()) return it->second;
    spdlog::warn("[trad] ATTENTION : Texte introuvable -> [{}]", repli);
    return std::string(repli);
}

// Takes its parameters by value because the compound path uses them up as it goes.
std::string TradNyx::resoudre(const Langue& langue, std::string_view texte, Parametres parametres) {
    if (estRechercheSimple(texte)) {
        const std::string cle(texte.substr(!texte.empty() && texte[0] == '$' ? 1 : 0));
        return remplacerPlaceholders(chercher(langue, cle, texte), parametres, parametres.size());
    }
    std::string resultat(texte);
    std::vector<std::string> references = trouverReferences(texte);
    if (parametres.empty()) {
        std::set<std::string> vues;
        // One lookup serves all occurrences of the same reference; placeholders stay as they are.
        for (const auto& ref : references)
            if (vues.insert(ref).second) remplacerTout(resultat, ref, chercher(langue, cleDeReference(ref), ref));
        return resultat;
    }
    // Each reference takes its parameters from the front of the list. With "$a - $b", a = "%1/%2",
    // b = "%1" and parameters x, y, z, the first takes two and gives "x/y", then b sees z as its
    // "%1": "x/y - z".
    for (const auto& ref : references) {
        std::string trouve = chercher(langue, cleDeReference(ref), ref);
        const std::size_t k = compterPlaceholders(trouve);
        if (k > 0 && !parametres.empty()) {
            trouve = remplacerPlaceholders(trouve, parametres, std::min(k, parametres.size()));
            parametres.erase(parametres.begin(), parametres.begin() + static_cast<long>(std::min(k, parametres.size())));
        }
        // Replaces one occurrence only, since a repeated reference comes up again in the list and
        // takes its own parameters.
        remplacerPremier(resultat, ref, trouve);
    }
    // What is left fills placeholders of the text itself, numbered from 1 again: "$a %1" with a =
    // "%1" and parameters x, y gives "x y".
    const std::size_t restants = compterPlaceholders(resultat);
    if (restants > 0 && !parametres.empty())
        resultat = remplacerPlaceholders(resultat, parametres, std::min(restants, parametres.size()));
    return resultat;
}

// Shows the text at once, then stores it; registering the same element again replaces its entry.
// The pointer is only a map key and is not dereferenced.
void TradNyx::definirTraduction(const void* element, std::string texte, Affecteur affecter) {
    affecter(trad(texte));
    cacheElementsTraduisibles[element] = {std::move(texte), std::move(affecter)};
}

void TradNyx::oublierElement(const void* element) { cacheElementsTraduisibles.erase(element); }

void TradNyx::actualiserElementsTraduisibles() {
    // affecter must not unregister its own element here, as erasing the current entry would break
    // the loop.
    for (auto& [element, e] : cacheElementsTraduisibles) e.affecter(trad(e.texte));
}

// Creates the table if needed, which also makes the language selectable without any file.
void TradNyx::ajouterTexteLangue(const std::string& langue, const std::string& cle, std::string texte) {
    Langue& table = indexLangue[langue];
    table.code = langue;
    table.traductions[cle] = std::move(texte);
    cacheTraductions.clear();
}

std::string TradNyx::recupLangueEnCours() { return langueEnCours; }

bool TradNyx::estOperationnel() { return !langueEnCours.empty(); }

void TradNyx::resetCache() { cacheTraductions.clear(); }

void TradNyx::oublierLangue(const std::string& langue) {
    indexLangue.erase(langue);
    // The "#" keeps "fr" from also matching the files of "fr-ca". Once unmarked, they can be
    // loaded again.
    std::erase_if(indexFichierDejaCharge, [&](const std::string& f) { return f.starts_with(langue + "#"); });
    cacheTraductions.clear();
}

// The elements keep the text they show but are no longer refreshed.
void TradNyx::resetCacheElementsTraduisibles() { cacheElementsTraduisibles.clear(); }
