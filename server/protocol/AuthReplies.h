#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"

// Failure codes of (26, 12), under the names the client knows them by.
enum class AuthError : std::uint8_t {
    DEJA_CONNECTE = 1,
    MDP_INVALIDE = 2,
    CREATION_COMPTE_PSEUDO_DEJA_UTILISE = 3,
    CREATION_COMPTE_NOM_INVALIDE = 4,
    CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE = 5,
    ERREUR_INTERNE = 6,
    CAPTCHA_INVALIDE = 7,
    MAIL_DEJA_PRIS = 10,
    CONNEXION_INVITE_IMPOSSIBLE = 14,
};

// (26, 2).
struct LoginSuccess {
    std::int32_t playerId = 0;
    std::string playerName;  // "name#tag"
    std::int32_t playTime = 0;
    std::uint8_t community = 0;
    std::int32_t playerCode = 0;
    bool guest = false;
    std::vector<std::uint8_t> rights;
    bool publicRight = false;
    std::uint16_t maxChatLength = 0;
};

MsgNyx buildLoginSuccess(const LoginSuccess& success);
MsgNyx buildLoginFailure(AuthError error);  // (26, 12), no suggestion, no cookie
MsgNyx buildCaptcha(std::span<const std::uint8_t> compressedPicture);  // (26, 20)
