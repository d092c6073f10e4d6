#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/scene/BlendMode.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {

// How an emitter makes and moves its particles. Times in seconds, distances in
// the emitter's local units, angles in radians (0 along +x, turning clockwise on screen).
struct EmitterConfig {
    enum class Shape : std::uint8_t { Point, Rectangle, Circle, Ring, Burst };

    float frequency = 0.1f;     // between waves; 0 or less: waves only by burst()
    int particlesPerWave = 1;
    int maxParticles = 100;     // no wave goes past it
    float emitterLifetime = -1; // seconds of emitting after emit is turned on; negative: no end
    float lifetimeMin = 1, lifetimeMax = 1;
    // Speed along the start direction, from start to end of each life; with an
    // acceleration the start speed is the initial one and the acceleration
    // changes it (up to maxSpeed when that is above 0).
    float speedStart = 0, speedEnd = 0;
    Point acceleration;
    float maxSpeed = 0;
    float startRotationMin = 0, startRotationMax = 0;  // direction of travel, and the particle's turn
    float rotationSpeedMin = 0, rotationSpeedMax = 0;  // per second
    bool noRotation = false;                           // particles keep their texture upright
    float scaleStart = 1, scaleEnd = 1;
    float minimumScaleMultiplier = 1;                  // each particle's scale is multiplied by [this, 1]
    float alphaStart = 1, alphaEnd = 1;
    std::uint32_t colorStart = 0xFFFFFF, colorEnd = 0xFFFFFF;

    Shape shape = Shape::Point;
    Rectangle spawnRect;         // Rectangle: relative to the spawn position
    float radius = 0;            // Circle and Ring
    float innerRadius = 0;       // Ring
    float burstSpacing = 0;      // Burst: angle between particles of a wave (0: random directions)
    float burstStart = 0;        // Burst: angle of a wave's first particle
    BlendMode blendMode = BlendMode::Normal;  // Add for glowing sparks
};

// Particles of a few textures, spawned in waves and moved by update(dt), which
// the owner calls each frame. Particles live in the emitter's local space: moving
// the emitter node moves them all, moving the spawn position leaves the living
// ones where they are. The pool is sized by maxParticles when the configuration
// is set, so updating and drawing allocate nothing. With a seed the particles
// come out the same on every run.
class ParticleEmitter : public Container {
public:
    struct Particle {
        Point position, velocity, direction;
        float rotation = 0, rotationSpeed = 0, age = 0, lifetime = 1, scaleMultiplier = 1;
        std::uint16_t texture = 0;
    };

    static std::shared_ptr<ParticleEmitter> create(std::vector<Texture> textures, const EmitterConfig& config);
    ParticleEmitter(std::vector<Texture> textures, const EmitterConfig& config);

    void setConfig(const EmitterConfig& config);
    const EmitterConfig& config() const { return config_; }
    void seed(std::uint32_t seed) { random_ = seed ? seed : 0x9E3779B9u; }

    // Turning emission on starts the emitter's lifetime afresh; off lets the living particles finish.
    void setEmit(bool emit);
    bool emitting() const { return emit_; }
    void setSpawnPosition(float x, float y) { spawn_ = {x, y}; }
    // Advances by seconds: ages and moves the particles, then spawns the waves due.
    void update(float seconds);
    // Spawns one wave now, emitting or not.
    void burst();
    void clear() { count_ = 0; }

    std::size_t particleCount() const { return count_; }
    const Particle& particle(std::size_t i) const { return pool_[i]; }
    // A living particle's looks at its age.
    float scaleOf(const Particle& p) const;
    float alphaOf(const Particle& p) const;
    std::uint32_t colorOf(const Particle& p) const;

    void draw(DrawSink& sink) const override;
    std::optional<Rectangle> contentBounds() const override;

private:
    float random();
    float between(float a, float b) { return a + (b - a) * random(); }
    void spawnWave(float age);
    void spawn(Particle& p, int indexInWave);
    void step(Particle& p, float seconds) const;

    std::vector<Texture> textures_;
    EmitterConfig config_;
    std::vector<Particle> pool_;
    std::size_t count_ = 0;
    Point spawn_;
    float spawnTimer_ = 0, emitterAge_ = 0;
    bool emit_ = true;
    std::uint32_t random_;
};

}  // namespace platform::gfx
