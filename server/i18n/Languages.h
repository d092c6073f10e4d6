#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The languages this server has translation files for.
struct LanguageInfo {
    std::string_view code;        // "en"
    std::string_view country;     // flag picture name
    std::string_view displayKey;  // translation key of the language's own name
    std::uint8_t community;       // chat community code
    bool rightToLeft;
    bool nonLatin;
    std::string_view font;
    std::string_view texts;  // the language whose translation files it shares, or itself
};

std::span<const LanguageInfo> serverLanguages();
const LanguageInfo& defaultLanguage();
// Case-insensitive, regions that name a served language included ("gb");
// null when not served.
const LanguageInfo* findLanguage(std::string_view code);
