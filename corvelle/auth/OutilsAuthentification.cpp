/*
 * Turns a failure byte into text in two steps: cleErreur picks a translation key, then
 * convertirErreurEnMessage has TradNyx translate it.
 */
#include "OutilsAuthentification.h"

#include "ErreurAuthentification.h"
#include "corvelle/traduction/TradNyx.h"

std::string OutilsAuthentification::cleErreur(std::uint8_t code) {
    // The enum has a fixed underlying type, so casting a byte that matches no enumerator is well
    // defined and reaches the default.
    switch (static_cast<ErreurAuthentification>(code)) {
        case ErreurAuthentification::DEJA_CONNECTE: return "$authentification.erreur.1";
        case ErreurAuthentification::MDP_INVALIDE: return "$authentification.erreur.2";
        case ErreurAuthentification::CREATION_COMPTE_PSEUDO_DEJA_UTILISE: return "$Pseudo_Utilisé";
        case ErreurAuthentification::CREATION_COMPTE_NOM_INVALIDE: return "$Pseudo_Invalide";
        case ErreurAuthentification::CREATION_COMPTE_TEMPORAIREMENT_BLOQUEE: return "$authentification.erreur.5";
        case ErreurAuthentification::ERREUR_INTERNE: return "$texte.resultat.erreurInterne";
        case ErreurAuthentification::CAPTCHA_INVALIDE: return "$authentification.erreur.7";
        case ErreurAuthentification::MAIL_DEJA_PRIS: return "$authentification.erreur.10";
        case ErreurAuthentification::CONNEXION_INVITE_IMPOSSIBLE: return "$authentification.erreur.14";
        // Codes 9, 11, 12 and 13 end here, as do values outside the enum such as 0 or 8.
        default: return "";
    }
}

std::string OutilsAuthentification::convertirErreurEnMessage(std::uint8_t code) {
    const std::string cle = cleErreur(code);
    // An empty key means no specific text, so the number itself is passed to the generic message.
    if (cle.empty()) return TradNyx::trad("$texte.erreurInterneDetaillee", {std::to_string(code)});
    return TradNyx::trad(cle);
}
