/*
 * Chooses langueClient from the stored locale, the system language or a fixed fallback, in that
 * order.
 */
#include "InfoJoueurPrincipal.h"

#include <algorithm>
#include <cctype>

void InfoJoueurPrincipal::initialisation(const std::optional<std::string>& localeStockee,
                                         const std::string& langueSysteme) {
    // A stored locale is taken as it is, without lowering its case.
    if (localeStockee && !localeStockee->empty()) {
        langueClient = *localeStockee;
        return;
    }
    if (langueSysteme.empty()) {
        langueClient = "en";
        return;
    }
    std::string langue = langueSysteme;
    std::transform(langue.begin(), langue.end(), langue.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "en-US" becomes "en-us" and gives "us"; "fr" has no dash and stays "fr".
    const auto tiret = langue.find('-');
    langueClient = tiret == std::string::npos ? langue : langue.substr(tiret + 1);
}
