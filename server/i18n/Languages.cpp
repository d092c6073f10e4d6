#include "server/i18n/Languages.h"

#include <array>

#include "server/app/AsciiText.h"

namespace {

constexpr std::array<LanguageInfo, 2> LANGUAGES{{
    {"en", "gb", "langue.en", 0, false, false, "Verdana"},
    {"fr", "fr", "langue.fr", 1, false, false, "Verdana"},
}};

}  // namespace

std::span<const LanguageInfo> serverLanguages() { return LANGUAGES; }

const LanguageInfo& defaultLanguage() { return LANGUAGES[0]; }

const LanguageInfo* findLanguage(std::string_view code) {
    for (const auto& language : LANGUAGES)
        if (ascii::equalsIgnoreCase(language.code, code)) return &language;
    return nullptr;
}
