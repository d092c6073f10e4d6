/*
 * Tests tweens and easing curves without real time. The fixture replaces the static clock with a
 * counter; each advance moves it and then runs one animation step, so a long jump is seen as a
 * single step. Tweens are configured by chained calls and start with boucleAuto, which runs a
 * first step at once. The curves are plain functions, called directly with known inputs.
 */
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/affichage/Mouvement.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Tweens run on a clock the test moves by hand.
class AnimMathTest : public ::testing::Test {
protected:
    // The clock reads this fixture's counter through a captured pointer, so TearDown must remove
    // it before the fixture goes.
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
    // The setter captures a raw pointer, so the closure does not keep its target alive; the tween
    // is given the shared_ptr separately to watch it.
    AnimMath::animObjet(cible, [c = cible.get()](double v) { c->valeur = v; }, 0, 1, 1000)
        ->defMouvement(Mouvement::easeOutExpo)
        ->boucleAuto();
    EXPECT_EQ(cible->valeur, 0);  // the first step runs at once
    avancer(500);
    EXPECT_NEAR(cible->valeur, 1 - std::pow(4, -5), 1e-9);  // about 0.999
    avancer(500);
    // Checked exactly: the formula alone would give 1 - 4^-10 here, so the last step has to write
    // the final value itself.
    EXPECT_EQ(cible->valeur, 1);
}

TEST_F(AnimMathTest, CallbackTweensGetRawProgressOrEasedValueAndOneAtTheEnd) {
    std::vector<double> brut, elastique;
    // Without a curve the callback gets progress and the bounds 0.5 and 1 play no part; applied,
    // they would give 0.75 halfway.
    AnimMath::animBoucle(1000, [&](double v) { brut.push_back(v); }, 0.5, 1)->boucleAuto();
    AnimMath::animBoucle(1000, [&](double v) { elastique.push_back(v); })
        ->defMouvement(Mouvement::easeOutElastic)
        ->boucleAuto();
    // Ten steps after the immediate one make eleven values, so index 5 is the one at 500 ms.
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
    // Passing true makes a tween unique for its target: starting the second one ends this one at
    // once, without calling its end function.
    auto ancienne = AnimMath::animObjet(cible, ecrire, 0, 10, 1000)
                        ->defFonctionFin([&] { finAncienne = true; })
                        ->boucleAuto(true);
    AnimMath::animObjet(cible, ecrire, 100, 200, 100)->defFonctionFin([&] { finNouvelle = true; })->boucleAuto(true);
    EXPECT_TRUE(ancienne->estTerminee());
    // Long enough for both durations. Had the first tween survived, it would have written 10 and
    // set its flag.
    avancer(2000);
    EXPECT_FALSE(finAncienne);
    EXPECT_TRUE(finNouvelle);
    EXPECT_EQ(cible->valeur, 200);
}

TEST_F(AnimMathTest, DelayLeavesThePropertyUntouchedAndDeadTargetsAreLeftAlone) {
    auto cible = std::make_shared<Cible>();
    // Starts after 500 ms and lasts 100. The immediate first step must not write the starting 0,
    // so the value stays at -1 during the delay.
    AnimMath::animObjet(cible, [c = cible.get()](double v) { c->valeur = v; }, 0, 1, 100, 500)->boucleAuto();
    avancer(499);
    EXPECT_EQ(cible->valeur, -1);
    // 550 ms in total, 50 of them past the delay: 50 / 100 = 0.5.
    avancer(51);
    EXPECT_NEAR(cible->valeur, 0.5, 1e-9);

    bool ecrit = false;
    auto mortelle = std::make_shared<Cible>();
    AnimMath::animObjet(mortelle, [&](double) { ecrit = true; }, 0, 1, 100, 50)->boucleAuto();
    // The target dies before its 50 ms delay is over, and the jump below would otherwise reach the
    // end and call the setter.
    mortelle.reset();
    avancer(1000);
    EXPECT_FALSE(ecrit);
}

// Every curve from 3 to 5: where it starts and ends, and two points between,
// on both halves of the in-out forms, worked out from each curve's formula
// (base 4 for easeOutExpo; Back's overshoot 1.70158, times 1.525 in-out).
TEST(Mouvement, EveryCurveFollowsItsFormula) {
    struct Courbe {
        const char* nom;
        Mouvement::Fonction f;
        // Expected values at times 0.3 and 0.7 of a duration of 1.
        double a03, a07;
    };
    // Easy to check by hand: easeInQuad at 0.3 is 3 + 2 x 0.09 = 3.18. An in curve at 0.3 and its
    // out form at 0.7 add up to 8, as 3.18 and 4.82 do. Expo is the exception, as its out form
    // uses base 4 and its in form base 2.
    const Courbe courbes[] = {
        {"easeInSine", Mouvement::easeInSine, 3.21798695162, 4.09201900052},
        {"easeOutSine", Mouvement::easeOutSine, 3.90798099948, 4.78201304838},
        {"easeInOutSine", Mouvement::easeInOutSine, 3.41221474771, 4.58778525229},
        {"easeInQuad", Mouvement::easeInQuad, 3.18, 3.98},
        {"easeOutQuad", Mouvement::easeOutQuad, 4.02, 4.82},
        {"easeInOutQuad", Mouvement::easeInOutQuad, 3.36, 4.64},
        {"easeInCubic", Mouvement::easeInCubic, 3.054, 3.686},
        {"easeOutCubic", Mouvement::easeOutCubic, 4.314, 4.946},
        {"easeInOutCubic", Mouvement::easeInOutCubic, 3.216, 4.784},
        {"easeInQuart", Mouvement::easeInQuart, 3.0162, 3.4802},
        {"easeOutQuart", Mouvement::easeOutQuart, 4.5198, 4.9838},
        {"easeInOutQuart", Mouvement::easeInOutQuart, 3.1296, 4.8704},
        {"easeInQuint", Mouvement::easeInQuint, 3.00486, 3.33614},
        {"easeOutQuint", Mouvement::easeOutQuint, 4.66386, 4.99514},
        {"easeInOutQuint", Mouvement::easeInOutQuint, 3.07776, 4.92224},
        {"easeInExpo", Mouvement::easeInExpo, 3.015625, 3.25},
        {"easeOutExpo", Mouvement::easeOutExpo, 4.96875, 4.99987792969},
        {"easeInOutExpo", Mouvement::easeInOutExpo, 3.0625, 4.9375},
        {"easeInCircular", Mouvement::easeInCircular, 3.09212159717, 3.57171431429},
        {"easeOutCircular", Mouvement::easeOutCircular, 4.42828568571, 4.90787840283},
        {"easeInOutCircular", Mouvement::easeInOutCircular, 3.2, 4.8},
        {"easeInBack", Mouvement::easeInBack, 2.83960092, 3.18573548},
        {"easeOutBack", Mouvement::easeOutBack, 4.81426452, 5.16039908},
        {"easeInOutBack", Mouvement::easeInOutBack, 2.842333032, 5.157666968},
        {"easeInElastic", Mouvement::easeInElastic, 2.9921875, 3.25},
        {"easeOutElastic", Mouvement::easeOutElastic, 4.75, 5.0078125},
        {"easeInOutElastic", Mouvement::easeInOutElastic, 3.04787777769, 4.95212222231},
        {"easeInBounce", Mouvement::easeInBounce, 3.13875, 3.63875},
        {"easeOutBounce", Mouvement::easeOutBounce, 4.36125, 4.86125},
        {"easeInOutBounce", Mouvement::easeInOutBounce, 3.09, 4.91},
    };
    for (const auto& c : courbes) {
        SCOPED_TRACE(c.nom);
        // Arguments are time, start, change and duration. The start may be off by 1e-3, while the
        // end is held to 1e-9.
        EXPECT_NEAR(c.f(0, 3, 2, 1), 3, 1e-3);
        EXPECT_NEAR(c.f(0.3, 3, 2, 1), c.a03, 1e-9);
        EXPECT_NEAR(c.f(0.7, 3, 2, 1), c.a07, 1e-9);
        EXPECT_NEAR(c.f(1, 3, 2, 1), 5, 1e-9);
    }
    // Falls in the second bounce: 7.5625 x (0.5 - 6/11)^2 + 0.75.
    EXPECT_NEAR(Mouvement::easeOutBounce(0.5, 0, 1, 1), 0.765625, 1e-9);
    const double pi = 3.14159265358979;
    // Here the second argument is the value the curve settles on and the third scales the swing
    // around it, so time 1 gives 2, not 2 + 5.
    EXPECT_NEAR(Mouvement::easeInOutElastiqueAutourDArrivee(1, 2, 5, 1), 2, 1e-9);
    // 1 - sin(0.3 pi) is about 0.191 and sin(2.4 pi) about 0.951, which gives roughly 2.91.
    EXPECT_NEAR(Mouvement::easeInOutElastiqueAutourDArrivee(0.3, 2, 5, 1),
                2 + 5 * (1 - std::sin(0.3 * pi)) * std::sin(2.4 * pi), 1e-9);
    // The same swing under a weaker damping: the factor is still about 0.684 at this time, which
    // gives roughly 5.25.
    EXPECT_NEAR(Mouvement::easeOutElastiqueAutourDArrivee(0.3, 2, 5, 1),
                2 + 5 * (1 - std::sin(0.15 * (pi - 1))) * std::sin(2.4 * pi), 1e-9);
}

}  // namespace
