/*
 * Builds the three language messages. The decision and the choice share one layout and differ only
 * in their code, so both go through languageMessage; the list has its own layout.
 */
#include "server/protocol/LanguageReplies.h"

#include "server/protocol/Codes.h"

namespace {

MsgNyx languageMessage(std::uint16_t code, const LanguageInfo& language) {
    auto m = MsgNyx::nv(code);
    m.eChaine(language.code).eChaine(language.country).eBool(language.rightToLeft).eBool(language.nonLatin);
    m.eChaine(language.font);
    return m;
}

}  // namespace

MsgNyx buildLanguageDecision(const LanguageInfo& language) {
    return languageMessage(codes::LANGUAGE_DECISION, language);
}

MsgNyx buildLanguageChosen(const LanguageInfo& language) {
    return languageMessage(codes::LANGUAGE_CHOSEN, language);
}

MsgNyx buildLanguageList(const LanguageInfo& active, std::span<const LanguageInfo> languages) {
    auto m = MsgNyx::nv(codes::LANGUAGE_LIST);
    // The active language leads, then comes the number of languages, then three strings for each
    // one in the order of the span.
    m.eChaine(active.code).eChaine(active.country).e16(languages.size());
    for (const auto& l : languages) m.eChaine(l.displayKey).eChaine(l.code).eChaine(l.country);
    return m;
}
