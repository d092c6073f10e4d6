/*
 * Synthesises three one-shot sounds sample by sample: a ringing metallic hit, a short wooden knock
 * and a swept noise burst. Each function sums its sources into a buffer of doubles without regard
 * to level, then hands it to toPcm, which scales the loudest sample to a chosen fraction of full
 * scale. Noise comes from a generator seeded inside the call, so the functions share no state and
 * repeat exactly.
 */
#include "tools/sounds/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tone_synth {
namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;

struct Lcg {
    std::uint32_t state;
    double white() {
        // Relies on unsigned wrap-around modulo 2^32. The low 8 bits, the least random in this
        // kind of generator, are dropped; the other 24 map to [-1, 1).
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
    }
};

std::vector<std::int16_t> toPcm(const std::vector<double>& v, double peakTo) {
    // A tiny non-zero floor, so a silent buffer divides to zeros instead of NaN.
    double peak = 1e-9;
    for (double s : v) peak = std::max(peak, std::abs(s));
    std::vector<std::int16_t> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(v[i] / peak * peakTo * 32767));
    return out;
}

}  // namespace

std::vector<std::int16_t> swordHit() {
    constexpr double PARTIALS[][3] = {// hz, amplitude, decay per second
                                      {523, 0.5, 5}, {1187, 0.35, 7}, {1790, 0.3, 9}, {2630, 0.22, 12},
                                      {3410, 0.15, 16}, {4870, 0.1, 22}};
    auto n = static_cast<std::size_t>(0.9 * RATE);
    std::vector<double> v(n);
    Lcg noise{0xBADC0DEu};
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double s = 0;
        for (const auto& p : PARTIALS) s += p[1] * std::sin(TWO_PI * p[0] * t * (1 + 0.002 * std::sin(TWO_PI * 6 * t))) * std::exp(-t * p[2]);
        s += 0.6 * noise.white() * std::exp(-t * 90);
        // Full level is reached after 1 ms and released over the last 50 ms: at t = 0.875 the tail
        // is 0.025 / 0.05 = 0.5.
        double attack = std::min(1.0, t / 0.001), tail = std::min(1.0, (0.9 - t) / 0.05);
        v[i] = s * attack * tail;
    }
    return toPcm(v, 0.85);
}

std::vector<std::int16_t> woodClick() {
    constexpr double MODES[][3] = {// hz, amplitude, decay per second: a small hollow wood block
                                   {830, 0.6, 60}, {2290, 0.28, 95}, {3710, 0.12, 150}};
    const double seconds = 0.08;
    auto n = static_cast<std::size_t>(seconds * RATE);
    std::vector<double> v(n);
    Lcg noise{0xB0A7u};
    double tap = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double s = 0;
        for (const auto& m : MODES) s += m[1] * std::sin(TWO_PI * m[0] * t) * std::exp(-t * m[2]);
        // A felt-soft strike: low-passed noise gone in a few milliseconds.
        tap += 0.2 * (noise.white() - tap);
        s += 0.8 * tap * std::exp(-t * 500);
        double attack = std::min(1.0, t / 0.0008), tail = std::min(1.0, (seconds - t) / 0.01);
        v[i] = s * attack * tail;
    }
    return toPcm(v, 0.45);
}

std::vector<std::int16_t> whoosh() {
    const double seconds = 0.45;
    auto n = static_cast<std::size_t>(seconds * RATE);
    std::vector<double> v(n);
    Lcg noise{0x5EED5u};
    double low = 0, band = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double p = static_cast<double>(i) / n;
        double centre = 350 + 2200 * std::sin(std::numbers::pi * p);
        // Filter coefficient for the current centre: 350 Hz at both ends gives about 0.05, 2550 Hz
        // in the middle about 0.36.
        double f = 2 * std::sin(std::numbers::pi * centre / RATE);
        // A state-variable band-pass with a gentle resonance.
        double high = noise.white() - low - 0.5 * band;
        band += f * high;
        low += f * band;
        // p stays below 1, so the sine is not negative and the fractional power is defined.
        double envelope = std::pow(std::sin(std::numbers::pi * p), 1.6);
        v[i] = band * envelope;
    }
    return toPcm(v, 0.7);
}

}  // namespace tone_synth
