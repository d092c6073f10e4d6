#include "corvelle/affichage/AnimMath.h"
#include "corvelle/affichage/Mouvement.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Tweens run on a clock the test moves by hand.
class AnimMathTest : public ::testing::Test {
protected:
    void SetUp() override { AnimMath::horloge = [this] { return temps; }; }
    void TearDown() override { AnimMath::horloge = nullptr; }
    void avancer(std::int64_t ms) {
        temps += ms;
        AnimMath::etapeImage();
    }
    std::int64_t temps = 1000;
};

struct Cible {
    double valeur = -1;
};

TEST_F(AnimMathTest, PropertyTweenWithBaseFourExpo) {
    auto cible = std::make_shared<Cible>();
    AnimMath::animObjet(cible, [c = cible.get()](double v) { c->valeur = v; }, 0, 1, 1000)
        ->defMouvement(Mouvement::easeOutExpo)
        ->boucleAuto();
    EXPECT_EQ(cible->valeur, 0);  // the first step runs at once
    avancer(500);
    EXPECT_NEAR(cible->valeur, 1 - std::pow(4, -5), 1e-9);  // about 0.999
    avancer(500);
    EXPECT_EQ(cible->valeur, 1);
}

TEST_F(AnimMathTest, CallbackTweensGetRawProgressOrEasedValueAndOneAtTheEnd) {
    std::vector<double> brut, elastique;
    AnimMath::animBoucle(1000, [&](double v) { brut.push_back(v); }, 0.5, 1)->boucleAuto();
    AnimMath::animBoucle(1000, [&](double v) { elastique.push_back(v); })
        ->defMouvement(Mouvement::easeOutElastic)
        ->boucleAuto();
    for (int i = 0; i < 10; ++i) avancer(100);
    EXPECT_DOUBLE_EQ(brut[5], 0.5);  // raw progress, not 0.5 + 0.5 x p
    EXPECT_EQ(brut.back(), 1);
    EXPECT_GT(*std::max_element(elastique.begin(), elastique.end()), 1);  // overshoot
    EXPECT_EQ(elastique.back(), 1);
}

TEST_F(AnimMathTest, UniqueTweenCancelsTheOlderWithoutItsEnd) {
    auto cible = std::make_shared<Cible>();
    bool finAncienne = false, finNouvelle = false;
    auto ecrire = [c = cible.get()](double v) { c->valeur = v; };
    auto ancienne = AnimMath::animObjet(cible, ecrire, 0, 10, 1000)
                        ->defFonctionFin([&] { finAncienne = true; })
                        ->boucleAuto(true);
    AnimMath::animObjet(cible, ecrire, 100, 200, 100)->defFonctionFin([&] { finNouvelle = true; })->boucleAuto(true);
    EXPECT_TRUE(ancienne->estTerminee());
    avancer(2000);
    EXPECT_FALSE(finAncienne);
    EXPECT_TRUE(finNouvelle);
    EXPECT_EQ(cible->valeur, 200);
}

TEST_F(AnimMathTest, DelayLeavesThePropertyUntouchedAndDeadTargetsAreLeftAlone) {
    auto cible = std::make_shared<Cible>();
    AnimMath::animObjet(cible, [c = cible.get()](double v) { c->valeur = v; }, 0, 1, 100, 500)->boucleAuto();
    avancer(499);
    EXPECT_EQ(cible->valeur, -1);
    avancer(51);
    EXPECT_NEAR(cible->valeur, 0.5, 1e-9);

    bool ecrit = false;
    auto mortelle = std::make_shared<Cible>();
    AnimMath::animObjet(mortelle, [&](double) { ecrit = true; }, 0, 1, 100, 50)->boucleAuto();
    mortelle.reset();
    avancer(1000);
    EXPECT_FALSE(ecrit);
}

TEST(Mouvement, CurvesStartAndEndWhereTheyShould) {
    const std::vector<std::pair<const char*, Mouvement::Fonction>> courbes = {
        {"inSine", Mouvement::easeInSine},       {"outQuad", Mouvement::easeOutQuad},
        {"inOutCubic", Mouvement::easeInOutCubic}, {"outQuart", Mouvement::easeOutQuart},
        {"inOutQuint", Mouvement::easeInOutQuint}, {"inExpo", Mouvement::easeInExpo},
        {"outExpo", Mouvement::easeOutExpo},     {"inOutExpo", Mouvement::easeInOutExpo},
        {"inCirc", Mouvement::easeInCircular},   {"inOutBack", Mouvement::easeInOutBack},
        {"inElastic", Mouvement::easeInElastic}, {"inOutElastic", Mouvement::easeInOutElastic},
        {"inBounce", Mouvement::easeInBounce},   {"inOutBounce", Mouvement::easeInOutBounce},
    };
    for (const auto& [nom, f] : courbes) {
        SCOPED_TRACE(nom);
        EXPECT_NEAR(f(0, 3, 2, 1), 3, 1e-3);
        EXPECT_NEAR(f(1, 3, 2, 1), 5, 1e-9);
    }
    EXPECT_NEAR(Mouvement::easeOutBounce(0.5, 0, 1, 1), 0.765625, 1e-9);
    EXPECT_NEAR(Mouvement::easeInOutElastiqueAutourDArrivee(1, 2, 5, 1), 2, 1e-9);
    EXPECT_NEAR(Mouvement::easeOutElastiqueAutourDArrivee(0.25, 0, 1, 1),
                (1 - std::sin(0.125 * (3.14159265358979 - 1))) * std::sin(2 * 3.14159265358979), 1e-9);
}

}  // namespace
