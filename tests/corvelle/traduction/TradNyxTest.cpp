#include "corvelle/traduction/Communaute.h"
#include "corvelle/traduction/TradNyx.h"

#include <gtest/gtest.h>

namespace {

class TradNyxTest : public ::testing::Test {
protected:
    void SetUp() override {
        TradNyx::analyserFichier("fr",
                                 "bouton.ok=D'accord\r\n-\r\n"
                                 "a=x%1\n-\nb=y%1\n-\n"
                                 "pret=(il|elle) est prêt(|e)\n-\n"
                                 "multi=ligne un\nligne deux\n-\n"
                                 "sans egal\n-\n"
                                 "bouton.ok=OK\n-\n"
                                 "onze=%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11\n-\n"
                                 "salut=Bonjour %1\n");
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
    TradNyx::definirTraduction(&element, "$bouton.ok", [&](const std::string& t) { affiche = t; });
    EXPECT_EQ(affiche, "OK");
    TradNyx::selectionnerLangue("en");
    TradNyx::actualiserElementsTraduisibles();
    EXPECT_EQ(affiche, "Okay");
    TradNyx::oublierElement(&element);
    TradNyx::selectionnerLangue("fr");
    TradNyx::actualiserElementsTraduisibles();
    EXPECT_EQ(affiche, "Okay");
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
