/*
 * These tests step a particle emitter by hand and check how many particles live, where they are
 * and how they look. Most need no drawing: they set up a config, advance time with update or force
 * a wave with burst, and read the particles back by index. Setting a minimum and maximum to the
 * same value takes chance out of a test, and where chance stays, a seed makes the run repeatable.
 * The last test draws the particles and compares the picture with a golden file.
 */
#include "platform/gfx/scene/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SceneFixture.h"

namespace platform::gfx {
namespace {

using namespace test;

Texture spark(int size = 4) { return Texture(TextureSource::blank(size, size)); }

// Two particles every 0.1 s that live 0.33 s means at most four waves, or eight particles, at
// once. The limit of 100 therefore never plays a part unless a test lowers it.
EmitterConfig steady() {
    EmitterConfig c;
    c.frequency = 0.1f;
    c.particlesPerWave = 2;
    c.maxParticles = 100;
    c.lifetimeMin = c.lifetimeMax = 0.33f;
    c.speedStart = c.speedEnd = 10;
    return c;
}

TEST(ParticleEmitter, WavesComeAtTheirTimesWhateverTheStepAndDieAtTheirAge) {
    // The steps reach 0.95 s in 19, 15 and 1 updates. The first fits the wave interval evenly, the
    // second does not, and the third has to make up all ten waves and the deaths in between in a
    // single call.
    for (float step : {0.05f, 0.19f / 3, 0.95f}) {
        SCOPED_TRACE(step);
        auto emitter = ParticleEmitter::create({spark()}, steady());
        // The small margin keeps rounding in the summed time from adding one step too many.
        for (float t = 0; t < 0.95f - 1e-4f; t += step) emitter->update(step);
        // Waves at 0, 0.1 ... 0.9; those of 0.7, 0.8 and 0.9 are still alive at 0.95.
        EXPECT_EQ(emitter->particleCount(), 6u);
        // The oldest wave left was born at 0.7 and is 0.25 s old. The one from 0.6 would be 0.35 s
        // old, past its life.
        for (std::size_t i = 0; i < emitter->particleCount(); ++i) EXPECT_LT(emitter->particle(i).age, 0.33f);
    }
}

TEST(ParticleEmitter, MaxParticlesLifetimeAndEmitSwitch) {
    EmitterConfig c = steady();
    c.particlesPerWave = 5;
    c.maxParticles = 7;
    c.lifetimeMin = c.lifetimeMax = 10;
    c.emitterLifetime = 0.25f;
    auto emitter = ParticleEmitter::create({spark()}, c);
    emitter->update(0.05f);
    EXPECT_EQ(emitter->particleCount(), 5u);
    // The clock is now at 0.15 s, so the wave due at 0.1 s has come, but only two of its five
    // particles fit.
    emitter->update(0.1f);
    EXPECT_EQ(emitter->particleCount(), 7u);  // the pool is full
    emitter->clear();
    // Clearing removes the particles but leaves the clock running from 0.15 s. The wave at 0.2 s
    // still falls within the emitter's life and the one at 0.3 s does not, which leaves five.
    emitter->update(0.5f);  // the emitter's 0.25 s ran out at the third wave
    EXPECT_FALSE(emitter->emitting());
    EXPECT_EQ(emitter->particleCount(), 5u);
    emitter->update(1);
    EXPECT_EQ(emitter->particleCount(), 5u);
    // A burst works even after emitting has ended, but it keeps to the limit: 5 + 5 is cut to 7.
    emitter->burst();
    EXPECT_EQ(emitter->particleCount(), 7u);
}

TEST(ParticleEmitter, LooksAndMotionMoveFromStartToEndOverALife) {
    EmitterConfig c;
    c.frequency = 0;
    c.lifetimeMin = c.lifetimeMax = 2;
    c.speedStart = c.speedEnd = 10;
    c.startRotationMin = c.startRotationMax = std::numbers::pi_v<float> / 2;  // straight down
    c.rotationSpeedMin = c.rotationSpeedMax = 1;
    c.scaleStart = 1, c.scaleEnd = 3;
    c.alphaStart = 1, c.alphaEnd = 0;
    c.colorStart = 0xFF0000, c.colorEnd = 0x0000FF;
    auto emitter = ParticleEmitter::create({spark()}, c);
    emitter->setSpawnPosition(5, 5);
    emitter->burst();
    // Ten steps of 0.1 s bring the particle to 1 s, half of its 2 s life, so scale, alpha and
    // colour should be halfway between start and end.
    for (int i = 0; i < 10; ++i) emitter->update(0.1f);
    const auto& p = emitter->particle(0);
    // x stays at 5 although the particle has turned by one radian: spinning changes how it looks,
    // not the direction it flies in. At speed 10 for 1 s, y goes from 5 to 15.
    EXPECT_NEAR(p.position.x, 5, 1e-4f);
    EXPECT_NEAR(p.position.y, 15, 1e-3f);
    EXPECT_NEAR(p.rotation, std::numbers::pi_v<float> / 2 + 1, 1e-4f);
    EXPECT_NEAR(emitter->scaleOf(p), 2, 1e-4f);
    EXPECT_NEAR(emitter->alphaOf(p), 0.5f, 1e-4f);
    EXPECT_TRUE(nearRgb(emitter->colorOf(p), 0x800080, 1));

    c.acceleration = {0, 20};
    c.speedStart = 0;
    c.maxSpeed = 15;
    emitter->setConfig(c);
    // Clearing first makes the next burst's particle number 0, so the check below does not read
    // one started under the old settings.
    emitter->clear();
    emitter->burst();
    for (int i = 0; i < 10; ++i) emitter->update(0.1f);  // reaches the cap of 15 at 0.75 s
    // Without the cap, an acceleration of 20 for 1 s would give a speed of 20.
    EXPECT_NEAR(emitter->particle(0).velocity.y, 15, 1e-3f);
}

TEST(ParticleEmitter, SpawnShapesPlaceParticlesInsideThem) {
    struct Case {
        const char* name;
        void (*shape)(EmitterConfig&);
        bool (*inside)(const ParticleEmitter::Particle&);
    };
    // Shapes are relative to the spawn position (100, 50), so the rectangle from -10 with width 20
    // covers x 90 to 110. The circle and ring checks allow 0.001 for rounding.
    const Case cases[] = {
        {"rectangle", [](EmitterConfig& c) { c.shape = EmitterConfig::Shape::Rectangle, c.spawnRect = {-10, 0, 20, 5}; },
         [](const ParticleEmitter::Particle& p) {
             return p.position.x >= 90 && p.position.x <= 110 && p.position.y >= 50 && p.position.y <= 55;
         }},
        {"circle", [](EmitterConfig& c) { c.shape = EmitterConfig::Shape::Circle, c.radius = 8; },
         [](const ParticleEmitter::Particle& p) { return std::hypot(p.position.x - 100, p.position.y - 50) <= 8.001f; }},
        {"ring", [](EmitterConfig& c) { c.shape = EmitterConfig::Shape::Ring, c.radius = 8, c.innerRadius = 6; },
         [](const ParticleEmitter::Particle& p) {
             const float r = std::hypot(p.position.x - 100, p.position.y - 50);
             return r >= 5.999f && r <= 8.001f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmitterConfig config;
        config.particlesPerWave = 200;
        config.maxParticles = 200;
        c.shape(config);
        auto emitter = ParticleEmitter::create({spark()}, config);
        emitter->setSpawnPosition(100, 50);
        emitter->burst();
        // No update follows the burst, so the particles are still where they were born. The count
        // is asserted because the loop below reads 200 of them by index.
        ASSERT_EQ(emitter->particleCount(), 200u);
        for (std::size_t i = 0; i < 200; ++i) ASSERT_TRUE(c.inside(emitter->particle(i))) << i;
    }

    EmitterConfig burst;
    burst.shape = EmitterConfig::Shape::Burst;
    burst.particlesPerWave = 4;
    burst.burstSpacing = std::numbers::pi_v<float> / 2;
    burst.burstStart = 0.25f;
    auto emitter = ParticleEmitter::create({spark()}, burst);
    emitter->burst();
    // Burst particles are spread by a fixed angle instead of at random: about 0.25, 1.82, 3.39 and
    // 4.96 radians. The angles simply add up.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(emitter->particle(i).rotation, 0.25f + float(i) * std::numbers::pi_v<float> / 2, 1e-5f);
}

TEST(ParticleEmitter, SameSeedSameParticles) {
    EmitterConfig c = steady();
    c.shape = EmitterConfig::Shape::Circle;
    c.radius = 20;
    c.lifetimeMin = 0.2f, c.lifetimeMax = 1;
    c.startRotationMin = 0, c.startRotationMax = 6;
    c.minimumScaleMultiplier = 0.5f;
    std::shared_ptr<ParticleEmitter> runs[3];
    for (int i = 0; i < 3; ++i) {
        runs[i] = ParticleEmitter::create({spark(), spark(8)}, c);
        // Runs 0 and 1 share seed 7 and must agree; run 2 has seed 8 and must not.
        runs[i]->seed(i == 2 ? 8 : 7);
        for (int s = 0; s < 30; ++s) runs[i]->update(1 / 60.f);
    }
    ASSERT_EQ(runs[0]->particleCount(), runs[1]->particleCount());
    bool differs = false;
    for (std::size_t i = 0; i < runs[0]->particleCount(); ++i) {
        const auto &a = runs[0]->particle(i), &b = runs[1]->particle(i), &other = runs[2]->particle(i);
        // Positions are compared exactly, without a tolerance, because equal seeds and equal steps
        // repeat the very same arithmetic.
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.texture, b.texture);
        EXPECT_EQ(a.scaleMultiplier, b.scaleMultiplier);
        // One differing position is enough, since single values could agree by chance.
        differs = differs || a.position.x != other.position.x;
    }
    EXPECT_TRUE(differs);
}

using ParticleDrawing = SceneTest;

TEST_F(ParticleDrawing, AdditiveSparksAfterFixedStepsMatchGolden) {
    EmitterConfig c;
    c.frequency = 0.05f;
    c.particlesPerWave = 6;
    c.maxParticles = 60;
    c.lifetimeMin = 0.3f, c.lifetimeMax = 0.6f;
    c.shape = EmitterConfig::Shape::Burst;
    c.speedStart = 60, c.speedEnd = 10;
    c.scaleStart = 1, c.scaleEnd = 0.4f;
    c.alphaStart = 1, c.alphaEnd = 0.2f;
    c.colorStart = 0xFFD040, c.colorEnd = 0xFF3010;
    c.blendMode = BlendMode::Add;
    auto emitter = ParticleEmitter::create({Texture(solidSource(0xFFFFFFFF, 4))}, c);
    // Lifetimes are random here, so the golden picture only holds for this seed together with
    // these steps. Changing either, or the order in which random values are drawn, calls for a new
    // golden.
    emitter->seed(42);
    emitter->setPosition(32, 32);
    root->addChild(emitter);
    // This runs 0.4 s. At most nine waves of six are born, 54 particles, so the limit of 60 does
    // not cut any off.
    for (int i = 0; i < 24; ++i) emitter->update(1 / 60.f);
    const Image image = draw();
    // Counting pixels that differ from the background keeps an almost empty picture from passing,
    // even if the golden were empty too.
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) lit += rgbAt(image, x, y) != kBackground;
    EXPECT_GT(lit, 150);
    EXPECT_TRUE(test::matchesGolden(image, "particles"));
    const Rectangle bounds = emitter->getBounds();
    EXPECT_GT(bounds.width, 20);
    // At no more than 60 a second for 0.4 s, a particle gets at most 24 from the centre. That is
    // 48 across plus the size of the 4 pixel texture, below the 64 of the view.
    EXPECT_LT(bounds.width, 64);
}

}  // namespace
}  // namespace platform::gfx
