/*
 * Declares the builders for the language decision, the confirmed choice and the list of languages
 * beside the active one.
 */
#pragma once
#include <cstdint>
#include <span>

#include "corvelle/reseau/MsgNyx.h"
#include "server/i18n/Languages.h"

MsgNyx buildLanguageDecision(const LanguageInfo& language);  // 0xB005
MsgNyx buildLanguageChosen(const LanguageInfo& language);    // (176, 3)
MsgNyx buildLanguageList(const LanguageInfo& active, std::span<const LanguageInfo> languages);  // (176, 2)
