/*
 * Checks colour arithmetic and small geometry helpers against numbers worked out by hand. A colour
 * object keeps its channels and its HSL fields together, so the tests change one side and read the
 * other. The sine and cosine tables must be filled before they are read, which the table test does
 * first.
 */
#include "corvelle/divers/Couleur.h"
#include "corvelle/divers/Mathematiques.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

TEST(Couleur, Contrast) {
    // 0x80 is 128: times 2.5 gives 320, capped at 255 (FF); times 0.5 gives 64 (40); a negative
    // factor stops at 0.
    EXPECT_EQ(Couleur::contrasteCouleur(0x808080, 2.5), 0xFFFFFFu);
    EXPECT_EQ(Couleur::contrasteCouleur(0x808080, 0.5), 0x404040u);
    EXPECT_EQ(Couleur::contrasteCouleur(0x808080, -1), 0u);
}

TEST(Couleur, HslStaysInStepWithChannels) {
    Couleur c("#FF8547");
    EXPECT_EQ(c.recupEntier(), 0xFF8547u);
    const double t = c.teinte, s = c.saturation;
    c.defLuminosite(0.5);
    EXPECT_DOUBLE_EQ(c.teinte, t);
    EXPECT_DOUBLE_EQ(c.saturation, s);
    // Rebuilding from whole-number channels rounds the lightness, hence the tolerance of 0.01.
    Couleur retour(c.recupEntier());
    EXPECT_NEAR(retour.luminosite, 0.5, 0.01);
    c.defLuminosite(3);  // clamped
    EXPECT_EQ(c.recupEntier(), 0xFFFFFFu);
    EXPECT_EQ(Couleur(std::string_view("009D9D")).recupEntier(), Couleur::VERT);
    EXPECT_EQ(Couleur(std::string_view("#zz")).recupEntier(), 0u);
}

TEST(Mathematiques, Angles) {
    constexpr double PI = std::numbers::pi;
    // The result range includes -PI but not PI. For example -7 PI / 2 plus two turns (4 PI) gives
    // PI / 2.
    EXPECT_NEAR(Mathematiques::simplifierAngle(PI), -PI, 1e-12);
    EXPECT_NEAR(Mathematiques::simplifierAngle(3 * PI / 2), -PI / 2, 1e-12);
    EXPECT_NEAR(Mathematiques::simplifierAngle(-7 * PI / 2), PI / 2, 1e-12);
    EXPECT_NEAR(Mathematiques::angleMinEntre2Angles(0.1, 6.2), 0.1 - 6.2 + 2 * PI, 1e-12);  // about 0.183
    EXPECT_DOUBLE_EQ(Mathematiques::distance2Points(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(Mathematiques::distanceCarre(1, 1, 4, 5), 25);
}

TEST(Mathematiques, FastTables) {
    Mathematiques::initialisationTableCosSin();
    EXPECT_EQ(Mathematiques::cosRapide(-0.0005), 1);  // index 0
    EXPECT_DOUBLE_EQ(Mathematiques::sinRapide(1.0009), std::sin(1.0));  // truncated
    EXPECT_DOUBLE_EQ(Mathematiques::cosRapide(-2.5), std::cos(-2.5));
    // The tables go in steps of 0.001 and repeat after 6.282, not 2 PI: 6.2825 leaves 0.0005, read
    // as 0, and -7.0 becomes -0.718.
    EXPECT_DOUBLE_EQ(Mathematiques::sinRapide(6.2825), std::sin(0.0));  // wraps by 6.282
    EXPECT_DOUBLE_EQ(Mathematiques::sinRapide(-7.0), std::sin(-0.718));
}

}  // namespace

TEST(CouleurFiltre, LeFiltreLumiereEstPartageEtEclaireDeTrentePourCent) {
    const auto& filtre = Couleur::filtreLumiere();
    ASSERT_TRUE(filtre);
    EXPECT_EQ(filtre, Couleur::filtreLumiere());
    // The matrix has rows of five, so 0, 6, 12 and 18 are the red, green, blue and alpha diagonal;
    // alpha stays at 1.
    EXPECT_FLOAT_EQ(filtre->matrix()[0], 1.3f);
    EXPECT_FLOAT_EQ(filtre->matrix()[6], 1.3f);
    EXPECT_FLOAT_EQ(filtre->matrix()[12], 1.3f);
    EXPECT_FLOAT_EQ(filtre->matrix()[18], 1.0f);
}
