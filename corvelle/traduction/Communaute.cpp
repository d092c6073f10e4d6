/*
 * Keeps a fixed table of communities and finds one by number or by identifier with a linear scan,
 * giving back the caller's default when nothing matches. The table is built on first use and lives
 * until the program ends, so references to its entries stay valid.
 */
#include "Communaute.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Without a language name the community's own name serves for both: code 1 gets "Français" twice.
Communaute c(std::uint8_t code, const char* id, const char* nom, const char* langue = nullptr,
             const char* direction = "ltr") {
    return {code, id, nom, langue ? langue : nom, direction};
}

const std::array<Communaute, 28>& table() {
    static const std::array<Communaute, 28> t = {
        c(0, "en", "International English", "English"),
        c(1, "fr", "Français"),
        c(2, "ru", "Русский"),
        c(3, "br", "Brasil"),
        c(4, "es", "Español"),
        c(5, "cn", "中文"),
        c(6, "tr", "Türkçe"),
        c(7, "vk", "Norsk/Svenska/Dansk"),
        c(8, "pl", "Polski"),
        c(9, "hu", "Magyar"),
        c(10, "nl", "Nederlands"),
        c(11, "ro", "Română"),
        c(12, "id", "Bahasa Indonesia"),
        c(13, "de", "Deutsch"),
        c(14, "e2", "English only", "English"),
        c(15, "ar", "العربية", nullptr, "rtl"),
        c(16, "ph", "Tagalog"),
        c(17, "lt", "Lietuvių"),
        c(18, "jp", "日本語"),
        c(20, "fi", "Suomi"),
        c(21, "cz", "Čeština/Slovenčina"),
        c(23, "hr", "Hrvatski"),
        c(24, "bg", "Български"),
        c(25, "lv", "Latviešu"),
        c(26, "he", "עברית", nullptr, "rtl"),
        c(27, "it", "Italiano"),
        c(29, "et", "Eesti"),
        c(31, "pt", "Português"),
    };
    return t;
}

}  // namespace

// These two are separate objects from the table's entries 0 and 1, so compare codes and not
// addresses.
const Communaute Communaute::ANGLAIS_INT = c(0, "en", "International English", "English");
const Communaute Communaute::FRANCAISE = c(1, "fr", "Français");

std::span<const Communaute> Communaute::toutes() { return table(); }

// The codes have gaps, so a code is not an index: 19 matches no entry and gives defaut, which must
// outlive the returned reference.
const Communaute& Communaute::recupParCode(int code, const Communaute& defaut) {
    for (const auto& x : table())
        if (x.code == code) return x;
    return defaut;
}

const Communaute& Communaute::recupParIdentifiant(std::string_view identifiant, const Communaute& defaut) {
    if (identifiant.empty()) return defaut;
    // Identifiers in the table are lower case, so "FR" is lowered to "fr" to match.
    std::string bas(identifiant);
    std::transform(bas.begin(), bas.end(), bas.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const auto& x : table())
        if (x.identifiant == bas) return x;
    return defaut;
}
