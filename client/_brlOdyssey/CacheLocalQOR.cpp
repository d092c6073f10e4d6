/*
 * Converts option values to and from the text that CacheLocalNyx stores, so a reader must
 * interpret exactly the spellings the writers produce.
 */
#include "client/_brlOdyssey/CacheLocalQOR.h"

#include <charconv>
#include <cmath>
#include <limits>

void CacheLocalQOR::enregistrer(const std::string& cle, const std::string& valeur) {
    CacheLocalNyx::enregistrer(cle, valeur);
}

void CacheLocalQOR::enregistrer(const std::string& cle, double valeur) {
    char texte[32];
    // to_chars writes no terminating zero, so the string is cut at the returned end. The longest
    // shortest-form double takes 24 characters, which fits the 32.
    auto fin = std::to_chars(texte, texte + sizeof texte, valeur).ptr;
    CacheLocalNyx::enregistrer(cle, std::string(texte, fin));
}

void CacheLocalQOR::enregistrer(const std::string& cle, bool valeur) {
    CacheLocalNyx::enregistrer(cle, valeur ? "true" : "false");
}

bool CacheLocalQOR::recupBooleen(const std::string& cle, bool vraiParDefaut) {
    auto valeur = CacheLocalNyx::recup(cle);
    // An absent value is an empty optional, which differs from every text, so it reads as true
    // here and false below.
    if (vraiParDefaut) return valeur != "false";
    return valeur == "true";
}

double CacheLocalQOR::recupNombre(const std::string& cle) {
    constexpr double NAN_ = std::numeric_limits<double>::quiet_NaN();
    auto valeur = CacheLocalNyx::recup(cle);
    if (!valeur || valeur->empty()) return NAN_;
    double nombre = 0;
    const char* fin = valeur->data() + valeur->size();
    auto [ptr, ec] = std::from_chars(valeur->data(), fin, nombre);
    // The whole text must be consumed: "0.5x" stops at the x and gives NaN.
    return ec == std::errc() && ptr == fin ? nombre : NAN_;
}
