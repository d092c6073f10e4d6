#include "server/i18n/Languages.h"

#include <array>

#include "server/app/AsciiText.h"

namespace {

// English is offered in its British and American forms: a client on an en-US
// locale announces "us", and gets its own texts and flag.
constexpr std::array<LanguageInfo, 3> LANGUAGES{{
    {"en", "gb", "langue.en", 0, false, false, "Verdana", "en"},
    {"us", "us", "langue.us", 14, false, false, "Verdana", "en"},
    {"fr", "fr", "langue.fr", 1, false, false, "Verdana", "fr"},
}};

struct Alias {
    std::string_view code;
    std::string_view language;
};

// A client names its language by the region of its locale when it has one
// (en-GB gives "gb", fr-FR gives "fr").
constexpr std::array<Alias, 2> ALIASES{{{"gb", "en"}, {"uk", "en"}}};

}  // namespace

std::span<const LanguageInfo> serverLanguages() { return LANGUAGES; }

const LanguageInfo& defaultLanguage() { return LANGUAGES[0]; }

const LanguageInfo* findLanguage(std::string_view code) {
    for (const auto& alias : ALIASES)
        if (ascii::equalsIgnoreCase(alias.code, code)) code = alias.language;
    for (const auto& language : LANGUAGES)
        if (ascii::equalsIgnoreCase(language.code, code)) return &language;
    return nullptr;
}
