/*
 * Simulates short-lived textured particles in a preallocated pool whose first count_ slots are the
 * living ones. update ages, moves and compacts those slots, then spawns the waves that are due;
 * spawnWave, which burst also calls, fills slots from count_ upwards. step serves both living
 * particles and those born partway through a frame. The random draws share one generator, so the
 * order of calls to random() decides what a seed produces. draw and contentBounds read the living
 * slots and work out a particle's looks from its age over its lifetime.
 */
#include "platform/gfx/scene/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/gfx/scene/DrawSink.h"
#include "platform/gfx/scene/Bounds.h"

namespace platform::gfx {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::shared_ptr<ParticleEmitter> ParticleEmitter::create(std::vector<Texture> textures, const EmitterConfig& config) {
    return std::make_shared<ParticleEmitter>(std::move(textures), config);
}

// The low bit of the random state is forced on because xorshift maps zero to itself, and random()
// would then return 0 for ever.
ParticleEmitter::ParticleEmitter(std::vector<Texture> textures, const EmitterConfig& config)
    : textures_(std::move(textures)), random_(std::random_device{}() | 1u) {
    setConfig(config);
}

void ParticleEmitter::setConfig(const EmitterConfig& config) {
    config_ = config;
    config_.maxParticles = std::max(config_.maxParticles, 0);
    config_.particlesPerWave = std::max(config_.particlesPerWave, 1);
    pool_.resize(std::size_t(config_.maxParticles));
    // Shrinking the pool drops the particles in the slots cut off, so count_ must follow or later
    // loops would read past the end.
    count_ = std::min(count_, pool_.size());
}

void ParticleEmitter::setEmit(bool emit) {
    // Only the change from off to on resets the clocks. A timer of 0 makes the first wave due at
    // the very start of the next update.
    if (emit && !emit_) emitterAge_ = 0, spawnTimer_ = 0;
    emit_ = emit;
}

float ParticleEmitter::random() {
    // xorshift32: the same numbers everywhere for a seed.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(random_ >> 8) / float(1u << 24);
}

void ParticleEmitter::update(float seconds) {
    if (seconds <= 0) return;
    // Survivors are moved down over the dead in order, which keeps the living ones contiguous at
    // the front of the pool.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        Particle& p = pool_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) continue;
        step(p, seconds);
        if (kept != i) pool_[kept] = p;
        ++kept;
    }
    count_ = kept;
    if (!emit_ || config_.frequency <= 0) return;
    // Waves due within this step start at their own time, so they come out
    // evenly spaced whatever the frame length.
    spawnTimer_ -= seconds;
    while (spawnTimer_ <= 0) {
        // How long ago the wave was due. With a frequency of 0.1, a timer of 0 and a step of 0.25,
        // waves come out with since at 0.25, 0.15 and 0.05, and the timer ends at 0.05.
        const float since = -spawnTimer_;
        // The left side is the emitter's age at the moment the wave was due, so waves due before
        // the end still come out in a long frame that crosses it.
        if (config_.emitterLifetime >= 0 && emitterAge_ + seconds - since > config_.emitterLifetime) {
            emit_ = false;
            break;
        }
        spawnWave(since);
        spawnTimer_ += config_.frequency;
    }
    emitterAge_ += seconds;
}

void ParticleEmitter::burst() { spawnWave(0); }

void ParticleEmitter::spawnWave(float age) {
    for (int i = 0; i < config_.particlesPerWave && count_ < pool_.size(); ++i) {
        Particle& p = pool_[count_];
        spawn(p, i);
        // count_ is not advanced, so the next particle reuses this slot.
        if (age >= p.lifetime) continue;  // it would already be gone
        // The age must be set before step, which reads it to interpolate the speed.
        p.age = age;
        if (age > 0) step(p, age);
        ++count_;
    }
}

void ParticleEmitter::spawn(Particle& p, int indexInWave) {
    const EmitterConfig& c = config_;
    p = Particle{};
    p.lifetime = between(c.lifetimeMin, c.lifetimeMax);
    float direction = between(c.startRotationMin, c.startRotationMax);
    Point offset;
    switch (c.shape) {
        case EmitterConfig::Shape::Point: break;
        case EmitterConfig::Shape::Rectangle:
            offset = {c.spawnRect.x + random() * c.spawnRect.width, c.spawnRect.y + random() * c.spawnRect.height};
            break;
        case EmitterConfig::Shape::Circle:
        case EmitterConfig::Shape::Ring: {
            const float inner = c.shape == EmitterConfig::Shape::Ring ? c.innerRadius : 0;
            // Uniform over the area, not crowded at the centre.
            const float r = std::sqrt(between(inner * inner, c.radius * c.radius));
            const float a = random() * 2 * std::numbers::pi_v<float>;
            offset = {r * std::cos(a), r * std::sin(a)};
            break;
        }
        case EmitterConfig::Shape::Burst:
            // A nonzero spacing fans the wave out: with burstStart 0 and spacing 0.5, its
            // particles head along 0, 0.5, 1 and so on. The direction drawn from the start
            // rotation range is replaced, and the offset stays zero.
            direction = c.burstSpacing != 0 ? c.burstStart + c.burstSpacing * float(indexInWave)
                                            : random() * 2 * std::numbers::pi_v<float>;
            break;
    }
    p.position = {spawn_.x + offset.x, spawn_.y + offset.y};
    p.direction = {std::cos(direction), std::sin(direction)};
    p.velocity = {p.direction.x * c.speedStart, p.direction.y * c.speedStart};
    p.rotation = c.noRotation ? 0 : direction;
    p.rotationSpeed = c.noRotation ? 0 : between(c.rotationSpeedMin, c.rotationSpeedMax);
    p.scaleMultiplier = between(c.minimumScaleMultiplier, 1);
    // With no textures the index is 0, which draw and contentBounds then reject as out of range.
    p.texture = textures_.empty() ? 0 : std::uint16_t(std::min(std::size_t(random() * float(textures_.size())),
                                                               textures_.size() - 1));
}

void ParticleEmitter::step(Particle& p, float seconds) const {
    const EmitterConfig& c = config_;
    // With an acceleration, velocity carries over from step to step and speedEnd plays no part.
    // Without one, velocity is rebuilt from the fixed direction and the age.
    if (c.acceleration.x != 0 || c.acceleration.y != 0) {
        p.velocity.x += c.acceleration.x * seconds;
        p.velocity.y += c.acceleration.y * seconds;
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        if (c.maxSpeed > 0 && speed > c.maxSpeed) {
            // Scaling both components by the same factor limits the speed without changing the
            // heading.
            p.velocity.x *= c.maxSpeed / speed;
            p.velocity.y *= c.maxSpeed / speed;
        }
    } else {
        const float speed = lerp(c.speedStart, c.speedEnd, std::min(p.age / p.lifetime, 1.f));
        p.velocity = {p.direction.x * speed, p.direction.y * speed};
    }
    p.position.x += p.velocity.x * seconds;
    p.position.y += p.velocity.y * seconds;
    p.rotation += p.rotationSpeed * seconds;
}

float ParticleEmitter::scaleOf(const Particle& p) const {
    return lerp(config_.scaleStart, config_.scaleEnd, p.age / p.lifetime) * p.scaleMultiplier;
}

float ParticleEmitter::alphaOf(const Particle& p) const {
    return lerp(config_.alphaStart, config_.alphaEnd, p.age / p.lifetime);
}

std::uint32_t ParticleEmitter::colorOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    std::uint32_t out = 0;
    // Channels are blended separately so that none carries into its neighbour. Halfway from
    // 0xFF0000 to 0x0000FF, red and blue are both 127.5 and round to 128, giving 0x800080.
    for (int shift = 0; shift < 24; shift += 8) {
        const float a = float(config_.colorStart >> shift & 0xFF), b = float(config_.colorEnd >> shift & 0xFF);
        out |= std::uint32_t(std::lround(lerp(a, b, t))) << shift;
    }
    return out;
}

void ParticleEmitter::draw(DrawSink& sink) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        if (p.texture >= textures_.size()) continue;
        const Texture& texture = textures_[p.texture];
        const Rectangle f = texture.frame();
        if (f.width <= 0 || f.height <= 0) continue;
        const float s = scaleOf(p), cr = std::cos(p.rotation) * s, sr = std::sin(p.rotation) * s;
        // Turn and scale, then a move to the particle's position. The quad below is centred on the
        // origin, so the particle turns about its middle.
        const Matrix local{cr, sr, -sr, cr, p.position.x, p.position.y};
        sink.drawQuad(*texture.source(), f, Matrix::multiply(worldTransform(), local),
                         {-f.width / 2, -f.height / 2, f.width, f.height}, colorOf(p), alphaOf(p) * worldAlpha(),
                         config_.blendMode);
    }
}

std::optional<Rectangle> ParticleEmitter::contentBounds() const {
    Bounds box;
    for (std::size_t i = 0; i < count_; ++i) {
        const Particle& p = pool_[i];
        if (p.texture >= textures_.size()) continue;
        const Rectangle f = textures_[p.texture].frame();
        // Half the diagonal covers any turn.
        const float r = std::hypot(f.width, f.height) / 2 * std::abs(scaleOf(p));
        // The radius uses the scale's absolute value, so a negative scale still gives a box of
        // positive size.
        box.add(Rectangle{p.position.x - r, p.position.y - r, 2 * r, 2 * r});
    }
    if (box.empty()) return std::nullopt;
    return box.rectangle();
}

}  // namespace platform::gfx
