/*
 * Checks three parts of the login code: the flags set from a list of authorisation codes, the
 * client language, and the text shown for an error code. The language and the translation table
 * are static, so each case sets what it needs before it reads a result.
 */
#include "corvelle/auth/AutorisationJoueurNyx.h"
#include "corvelle/auth/InfoJoueurPrincipal.h"
#include "corvelle/auth/OutilsAuthentification.h"
#include "corvelle/traduction/TradNyx.h"

#include <gtest/gtest.h>

namespace {

TEST(AutorisationJoueurNyx, FlagsFollowTheCodes) {
    const AutorisationJoueurNyx a({3, 10});
    EXPECT_TRUE(a.estArbitre);
    EXPECT_TRUE(a.estAdmin);
    EXPECT_FALSE(a.estModerateur);
    EXPECT_TRUE(AutorisationJoueurNyx({5}).estModerateur);
    EXPECT_FALSE(AutorisationJoueurNyx().estAdmin);
}

TEST(InfoJoueurPrincipal, ClientLanguage) {
    struct Cas {
        std::optional<std::string> stocke;
        std::string systeme;
        std::string attendu;
    };
    // A stored language wins over the system one. Without it the region is dropped and the rest
    // put in lower case ("fr-FR" gives "fr"), except that "en-US" gives "us".
    for (const Cas& c : {
             Cas{"pt", "fr-FR", "pt"},
             Cas{std::nullopt, "fr-FR", "fr"},
             Cas{std::nullopt, "en-US", "us"},
             Cas{std::nullopt, "DE", "de"},
             Cas{std::nullopt, "", "en"},
         }) {
        SCOPED_TRACE(c.systeme);
        InfoJoueurPrincipal::initialisation(c.stocke, c.systeme);
        EXPECT_EQ(InfoJoueurPrincipal::langueClient, c.attendu);
    }
}

TEST(OutilsAuthentification, ErrorTexts) {
    TradNyx::ajouterTexteLangue("en", "authentification.erreur.2", "Wrong password.");
    TradNyx::ajouterTexteLangue("en", "Pseudo_Utilisé", "This name is taken.");
    TradNyx::ajouterTexteLangue("en", "texte.erreurInterneDetaillee", "Internal error (%1).");
    TradNyx::selectionnerLangue("en");
    EXPECT_EQ(OutilsAuthentification::convertirErreurEnMessage(2), "Wrong password.");
    EXPECT_EQ(OutilsAuthentification::convertirErreurEnMessage(3), "This name is taken.");
    // These codes have no text registered above, so they fall back to the general text with %1
    // replaced by the code.
    for (int code : {12, 13, 42}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(OutilsAuthentification::convertirErreurEnMessage(static_cast<std::uint8_t>(code)),
                  "Internal error (" + std::to_string(code) + ").");
    }
}

}  // namespace
