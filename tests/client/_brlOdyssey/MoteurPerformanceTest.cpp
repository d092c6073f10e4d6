/*
 * Checks how the measured frame rate switches the water and light shaders off and on again,
 * without a real clock. jouer feeds evenly spaced frame times to the engine, which acts on a fake
 * world whose switches the tests then read.
 */
#include "client/_brlOdyssey/MoteurPerformance.h"

#include <gtest/gtest.h>

namespace {

// The setters write what the getters return, so the engine sees its own earlier decisions.
struct MondeTest : MoteurPerformance::EffetsMonde {
    bool eau = true, shaderEau = true, lumiere = true;
    bool eauPresente() const override { return eau; }
    bool shaderEauActif() const override { return shaderEau; }
    void activerShaderEau(bool a) override { shaderEau = a; }
    bool shaderLumiereActif() const override { return lumiere; }
    void activerShadersLumiere(bool a) override { lumiere = a; }
};

class MoteurPerformanceTest : public ::testing::Test {
protected:
    MoteurPerformanceTest() {
        // Static, so it would carry over from the previous test.
        MoteurPerformance::sous30IPS = false;
        moteur.defMonde(&monde);
    }
    // Frames at a steady rate for a number of milliseconds.
    void jouer(double ips, std::int64_t duree) {
        // Kept as a double: at 33 frames per second the step is 30.3 ms, and rounding it would
        // shift the rate.
        const double pas = 1000.0 / ips;
        const double fin = temps + static_cast<double>(duree);
        for (; temps < fin; temps += pas) moteur.boucle(static_cast<std::int64_t>(temps));
    }
    MondeTest monde;
    MoteurPerformance moteur;
    double temps = 0;
};

TEST_F(MoteurPerformanceTest, ThirtyThreeFramesTurnsWaterOffOnly) {
    // 10500 ms passes the first 10-second measurement.
    jouer(33, 10500);
    EXPECT_FALSE(monde.shaderEau);
    EXPECT_TRUE(monde.lumiere);
}

TEST_F(MoteurPerformanceTest, RecoveryUsesTheGapBetweenThresholds) {
    jouer(25, 10500);
    EXPECT_FALSE(monde.shaderEau);
    EXPECT_FALSE(monde.lumiere);
    // 38 is enough for the water to return but not the light, which needs the 41 below.
    jouer(38, 10000);  // next 10-second mark measures 38
    EXPECT_NEAR(moteur.ips10s, 38, 1);
    jouer(38, 1500);
    EXPECT_TRUE(monde.shaderEau);
    EXPECT_FALSE(monde.lumiere);
    jouer(41, 10000);
    EXPECT_TRUE(monde.lumiere);
}

TEST_F(MoteurPerformanceTest, OptionsAndAbsentWater) {
    moteur.optimisationAuto = false;
    jouer(20, 10500);
    EXPECT_TRUE(monde.shaderEau);
    EXPECT_TRUE(monde.lumiere);
    moteur.changerOptionShaderLumiere(false);
    EXPECT_FALSE(monde.lumiere);
    // Without water the shader goes off, whatever the frame rate.
    monde.eau = false;
    moteur.verifierActivationShaderEau();
    EXPECT_FALSE(monde.shaderEau);
}

}  // namespace
