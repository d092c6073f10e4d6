/*
 * Checks how raw translation text becomes a table, how keys, parameters and genders resolve into a
 * displayed string, and which language codes may be loaded. The fixture parses a small French
 * table and selects it, and its tests then resolve texts against that selection. TradNyx keeps its
 * tables and selection between calls, so a language switch outlives the test that made it. The
 * other tests use the slice parser directly, a real event loop with an HTTP client, and the
 * community lookups.
 */
#include "corvelle/traduction/AnalyseTraductions.h"
#include "corvelle/traduction/Communaute.h"
#include "corvelle/traduction/TradNyx.h"

#include <gtest/gtest.h>

#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"

namespace {

class TradNyxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sample mixes line endings, repeats bouton.ok and leaves its last entry without a
        // separator, and the tests below depend on how each of these is read.
        TradNyx::analyserFichier("fr",
                                 "bouton.ok=D'accord\r\n-\r\n"
                                 "a=x%1\n-\nb=y%1\n-\n"
                                 "pret=(il|elle) est prêt(|e)\n-\n"
                                 "multi=ligne un\nligne deux\n-\n"
                                 "sans egal\n-\n"
                                 "bouton.ok=OK\n-\n"
                                 "onze=%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n-\n"
                                 "salut=Bonjour %1\n");
        // Selected again before each test because some of them leave English selected.
        TradNyx::selectionnerLangue("fr");
    }
};

TEST_F(TradNyxTest, FileFormat) {
    EXPECT_EQ(TradNyx::trad("bouton.ok"), "OK");  // a later entry replaces an earlier one
    EXPECT_EQ(TradNyx::trad("multi"), "ligne un\nligne deux");
    EXPECT_EQ(TradNyx::trad("salut", {"Ana"}), "Bonjour Ana");
    EXPECT_EQ(TradNyx::trad("sans egal"), "sans egal");
}

TEST_F(TradNyxTest, Resolution) {
    struct Cas {
        std::string texte;
        TradNyx::Parametres parametres;
        std::string attendu;
    };
    // Parameters are shared out across the keys of one text: in `$a et $b` the table gives x%1 and
    // y%1, yet the second %1 takes the second parameter, hence x1 and y2. An unknown key stays as
    // written, dollar sign included.
    const std::vector<Cas> cas = {
        {"$bouton.ok", {}, "OK"},
        {"bouton.ok", {}, "OK"},
        {"Niveau %1", {"5"}, "Niveau 5"},
        {"$a et $b", {"1", "2"}, "x1 et y2"},
        {"${bouton.ok} !", {}, "OK !"},
        {"$inconnu", {}, "$inconnu"},
        {"Vu $inconnu ici", {}, "Vu $inconnu ici"},
        {"onze", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, "1 2 3 4 5 6 7 8 9 10 11"},
        {"salut", {"%2"}, "Bonjour %2"},  // a parameter's own text is not a placeholder
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(TradNyx::trad(c.texte, c.parametres), c.attendu);
    }
}

// A group such as (il|elle) gives its first half for false and its second for true, so prêt(|e)
// becomes prêt or prête. Plain trad() gives the same result as false.
TEST_F(TradNyxTest, Genders) {
    EXPECT_EQ(TradNyx::tradGenre(false, "pret"), "il est prêt");
    EXPECT_EQ(TradNyx::tradGenre(true, "pret"), "elle est prête");
    EXPECT_EQ(TradNyx::trad("pret"), "il est prêt");
}

TEST_F(TradNyxTest, UnknownLanguageFallsBackToEnglishAndNoLanguageKeepsText) {
    TradNyx::ajouterTexteLangue("en", "bouton.ok", "Okay");
    TradNyx::selectionnerLangue("xx");
    EXPECT_EQ(TradNyx::recupLangueEnCours(), "en");
    EXPECT_EQ(TradNyx::trad("bouton.ok"), "Okay");
    EXPECT_EQ(TradNyx::recupTexteDansLangue("", 0, "$bouton.ok"), "$bouton.ok");
}

TEST_F(TradNyxTest, RegisteredElementsFollowTheLanguage) {
    TradNyx::ajouterTexteLangue("en", "bouton.ok", "Okay");
    std::string affiche;
    int element = 0;
    // Registering calls the setter at once, and the element's address is the handle that later
    // forgets it.
    TradNyx::definirTraduction(&element, "$bouton.ok", [&](const std::string& t) { affiche = t; });
    EXPECT_EQ(affiche, "OK");
    TradNyx::selectionnerLangue("en");
    TradNyx::actualiserElementsTraduisibles();
    EXPECT_EQ(affiche, "Okay");
    // Once forgotten, the setter is no longer called: a refresh in French would have put OK back,
    // but the text stays Okay.
    TradNyx::oublierElement(&element);
    TradNyx::selectionnerLangue("fr");
    TradNyx::actualiserElementsTraduisibles();
    EXPECT_EQ(affiche, "Okay");
}

// Slices of any size, even one cutting a "\r\n" or a separator in two, build
// the table one whole pass builds.
TEST(AnalyseTraductions, SlicesOfAnySizeGiveTheWholeTable) {
    std::string fichier;
    for (int i = 0; i < 200; ++i)
        fichier += "cle" + std::to_string(i) + "=valeur\r\nsur deux lignes " + std::to_string(i) + "\r\n-\r\n";
    fichier += "fin=dernier\n\n";
    Langue entiere;
    AnalyseTraductions tout(fichier);
    // tranche() returns true once the table is finished, so the work is all in the condition.
    while (!tout.tranche(entiere, fichier.size() + 1)) {
    }
    ASSERT_EQ(entiere.traductions.size(), 201u);
    EXPECT_EQ(entiere.traductions["cle7"], "valeur\nsur deux lignes 7");
    EXPECT_EQ(entiere.traductions["fin"], "dernier");
    for (std::size_t budget : {1u, 2u, 3u, 7u, 64u, 4096u}) {
        SCOPED_TRACE(budget);
        Langue parTranches;
        AnalyseTraductions analyse(fichier);
        // Starts at 1 because the loop does not count the call that finishes. The text is 7593
        // bytes, so a budget of 64 must take at least 7593 / 64 / 2 = 59 slices.
        std::size_t tranches = 1;
        while (!analyse.tranche(parTranches, budget)) ++tranches;
        EXPECT_EQ(parTranches.traductions, entiere.traductions);
        EXPECT_GE(tranches, fichier.size() / budget / 2);  // no slice did much more than its share
    }
}

TEST(TradNyxLangue, OnlyLanguageCodesReachAnAddress) {
    for (const char* bon : {"fr", "en", "pt-BR", "zh-Hant-TW", "x1"}) EXPECT_TRUE(TradNyx::codeLangueValide(bon)) << bon;
    for (const char* mauvais : {"", "x/../../../outside", "fr.txt", "a b", "fr?x=1", "\xc3\xa9", "fr%2f"})
        EXPECT_FALSE(TradNyx::codeLangueValide(mauvais)) << mauvais;
    platform::EventLoop boucle;
    platform::HttpClient http(boucle);
    TradNyx::configurer(&http, "http://127.0.0.1:9/");
    int finis = 0;
    TradNyx::chargerFichierLangue("x/../../../outside", "commun", [&] { ++finis; });
    EXPECT_EQ(finis, 1);  // answered at once: nothing was fetched
    TradNyx::chargerFichierLangue("pt-BR", "commun", [&] { ++finis; });
    EXPECT_EQ(finis, 1);  // a real code is fetched, and answers later
    boucle.runUntil([&] { return finis == 2; }, 5000);
    // TradNyx was given a pointer to the local client, so it is reset before that client goes out
    // of scope.
    TradNyx::configurer(nullptr, "");
    EXPECT_EQ(finis, 2);
}

TEST(Communaute, Lookups) {
    EXPECT_EQ(Communaute::recupParCode(1, Communaute::ANGLAIS_INT).identifiant, "fr");
    EXPECT_EQ(Communaute::recupParCode(19, Communaute::ANGLAIS_INT).identifiant, "en");
    EXPECT_EQ(Communaute::recupParCode(15, Communaute::ANGLAIS_INT).directionLangue, "rtl");
    EXPECT_EQ(Communaute::recupParIdentifiant("PT", Communaute::ANGLAIS_INT).nomCommunaute, "Português");
    EXPECT_EQ(Communaute::recupParIdentifiant("", Communaute::FRANCAISE).code, 1);
    EXPECT_EQ(Communaute::recupParCode(14, Communaute::ANGLAIS_INT).nomLangue, "English");
}

}  // namespace
