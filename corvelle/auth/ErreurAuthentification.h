/*
 * Gives names to raw failure bytes, which OutilsAuthentification switches on to pick a translation
 * key.
 */
#pragma once
#include <cstdint>

// Failure codes of the login and account-creation answer.
enum class ErreurAuthentification : std::uint8_t {
    DEJA_CONNECTE = 1,
    MDP_INVALIDE = 2,
    CREATION_COMPTE_PSEUDO_DEJA_UTILISE = 3,
    CREATION_COMPTE_NOM_INVALIDE = 4,
    CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE = 5,
    ERREUR_INTERNE = 6,
    CAPTCHA_INVALIDE = 7,
    // Like 11, 12 and 13, this code has no key in cleErreur and gets the generic text.
    PAS_DE_COMPTE = 9,
    MAIL_DEJA_PRIS = 10,
    MAIL_DUPLIQUE = 11,
    VERROU_2FA = 12,
    VALIDATION_2FA = 13,
    CONNEXION_INVITE_IMPOSSIBLE = 14,
};
