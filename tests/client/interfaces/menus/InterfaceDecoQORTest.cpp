/*
 * Covers the disconnection notice without drawing it: the choice of text, the window's structure
 * and styles, repeated calls and language changes. The notice lives in a static instance that the
 * first call to show it creates and later calls reuse, text included. Tests that need a new notice
 * therefore clear the instance first.
 */
#include "client/interfaces/menus/InterfaceDecoQOR.h"

#include <optional>
#include <string>

#include "BrindleFixture.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "corvelle/interface/brindle/I_Texte.h"
#include "corvelle/traduction/TradNyx.h"

namespace {

class InterfaceDecoQORTest : public BrindleFixture {
protected:
    void SetUp() override {
        ConfigQOR::VERSION = "1.2.3";
        // The text is registered before its language is selected, and both come before any notice
        // is shown.
        TradNyx::ajouterTexteLangue("en", "connexion.interrompue", "The connection to the server was lost.");
        TradNyx::selectionnerLangue("en");
        InterfaceDecoQOR::instance = nullptr;
    }
    void TearDown() override { InterfaceDecoQOR::instance = nullptr; }

    // Needs a notice to exist: the instance is dereferenced unchecked.
    static std::string texte() { return InterfaceDecoQOR::instance->texte->recupTexte(); }
};

TEST_F(InterfaceDecoQORTest, TextFollowsHowTheConnectionEnded) {
    struct Cas {
        const char* nom;
        bool sansConnexion;
        // Holds nothing when no reason was given, which the table keeps apart from an empty one
        // although both must end in the translated text.
        std::optional<std::string> raison;
        std::string attendu;
    };
    const std::string perdue = "The connection to the server was lost.";
    // The flag wins over the reason: the last row passes "maintenance" and still expects the fixed
    // sentence. Markup is expected back character for character.
    const std::vector<Cas> cas = {
        {"no reason", false, std::nullopt, perdue},
        {"empty reason", false, "", perdue},
        {"server's reason", false, "maintenance", "maintenance"},
        {"reason with markup", false, "<b>fermé</b><br>", "<b>fermé</b><br>"},
        {"never connected", true, "maintenance", InterfaceDecoQOR::TEXTE_SANS_CONNEXION},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Without this, the second row would get the first row's notice and the later texts would
        // never be built.
        InterfaceDecoQOR::instance = nullptr;
        InterfaceDecoQOR::afficher(c.sansConnexion, 1006, c.raison);
        EXPECT_EQ(texte(), c.attendu);
        // Shown as text: no runs were built from the server's words.
        EXPECT_TRUE(InterfaceDecoQOR::instance->texte->champ->children().empty());
    }
    // Pins the wording itself, since the table compares the constant with what the notice made of
    // it.
    EXPECT_EQ(std::string(InterfaceDecoQOR::TEXTE_SANS_CONNEXION),
              "Burrowlark Odyssey' server has melted or is under maintenance. Sorry, we'll come back soon!");
}

TEST_F(InterfaceDecoQORTest, FramedWindowWithoutCloseButtonOnThePageBody) {
    InterfaceDecoQOR::afficher(false);
    const auto& deco = *InterfaceDecoQOR::instance;
    EXPECT_TRUE(InterfaceDecoQOR::estAffiche());
    EXPECT_EQ(deco.elementHTML->parent(), &racine());
    EXPECT_EQ(deco.texteTitre(), "🧀 Burrowlark Odyssey v1.2.3");
    // The pointer is null: the player gets no button to dismiss the notice.
    EXPECT_FALSE(deco.boutonFermer);
    EXPECT_TRUE(deco.cadre);
    EXPECT_EQ(styleDe(*deco.elementHTML, "min-width"), "200px");
    EXPECT_EQ(styleDe(*deco.elementHTML, "max-width"), "25em");
    EXPECT_EQ(styleDe(*deco.elementHTML, "min-height"), "100px");
    EXPECT_EQ(styleDe(*deco.elementHTML, "left"), "50%");
    EXPECT_EQ(styleDe(*deco.elementHTML, "top"), "50%");

    InterfaceDecoQOR::fermer();
    EXPECT_FALSE(InterfaceDecoQOR::estAffiche());
}

TEST_F(InterfaceDecoQORTest, LaterCallsShowTheFirstNoticeAgain) {
    InterfaceDecoQOR::afficher(true);
    const auto premiere = InterfaceDecoQOR::instance;
    // The new reason is dropped, because the existing notice is shown as it stands.
    InterfaceDecoQOR::afficher(false, 1000, "maintenance");
    EXPECT_EQ(InterfaceDecoQOR::instance, premiere);
    EXPECT_EQ(texte(), InterfaceDecoQOR::TEXTE_SANS_CONNEXION);
    EXPECT_EQ(racine().children().size(), 1u) << "attached once";

    InterfaceDecoQOR::fermer();
    // Closing hides the notice but keeps it. A new one would carry the translated text for this
    // empty reason, so the old text proves the reuse.
    InterfaceDecoQOR::afficher(false, 1000, "");
    EXPECT_TRUE(InterfaceDecoQOR::estAffiche());
    EXPECT_EQ(texte(), InterfaceDecoQOR::TEXTE_SANS_CONNEXION);
}

TEST_F(InterfaceDecoQORTest, TranslatedTextFollowsALanguageChange) {
    InterfaceDecoQOR::afficher(false);
    TradNyx::ajouterTexteLangue("fr", "connexion.interrompue", "La connexion au serveur a été perdue.");
    TradNyx::selectionnerLangue("fr");
    // Selecting a language is followed by this refresh, which rewrites the text of the notice
    // already displayed.
    TradNyx::actualiserElementsTraduisibles();
    EXPECT_EQ(texte(), "La connexion au serveur a été perdue.");
    // The selected language is static state that outlives the test.
    TradNyx::selectionnerLangue("en");
}

}  // namespace
