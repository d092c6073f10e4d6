/*
 * Generates simple test and background sounds at fixed absolute levels: the sample value is
 * computed directly and clipped in toSample, with no peak normalisation afterwards. ramp() shapes
 * both ends of the sine, click and ambience, and musicLoop() inherits it by joining sine notes.
 */
#include "tools/sounds/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tone_synth {
namespace {

std::int16_t toSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Needs i < n, as n - i is unsigned. The edge is 220.5 samples, so the gain runs from 0 at the
// first sample to 1 / 220.5 at the last.
double ramp(std::size_t i, std::size_t n) {
    const double edge = RATE * 0.005;
    return std::min({1.0, i / edge, (n - i) / edge});
}

}  // namespace

std::vector<std::int16_t> sine(double hz, double seconds, double amplitude) {
    auto n = static_cast<std::size_t>(seconds * RATE);
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = toSample(amplitude * ramp(i, n) * std::sin(2 * std::numbers::pi * hz * i / RATE));
    return out;
}

std::vector<std::int16_t> click() {
    auto n = static_cast<std::size_t>(0.06 * RATE);
    std::vector<std::int16_t> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        out[i] = toSample(0.6 * std::exp(-t * 70) * std::sin(2 * std::numbers::pi * 1200 * t) * ramp(i, n));
    }
    return out;
}

std::vector<std::int16_t> musicLoop() {
    constexpr double NOTES[] = {220.0, 277.18, 329.63, 440.0, 329.63, 277.18, 220.0, 164.81};
    std::vector<std::int16_t> out;
    for (double hz : NOTES) {
        auto note = sine(hz, 0.5, 0.35);
        out.insert(out.end(), note.begin(), note.end());
    }
    return out;
}

std::vector<std::int16_t> ambience(double seconds) {
    auto n = static_cast<std::size_t>(seconds * RATE);
    std::vector<std::int16_t> out(n);
    std::uint32_t state = 0x2545F491u;
    double low = 0;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        double white = static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
        // One-pole low-pass: low moves 2% of the way towards the noise per sample, which puts the
        // cutoff near 140 Hz and leaves a weak signal for the 2.5 gain below to lift.
        low += 0.02 * (white - low);
        double swell = 0.7 + 0.3 * std::sin(2 * std::numbers::pi * 0.5 * i / RATE);
        out[i] = toSample(2.5 * low * swell * ramp(i, n));
    }
    return out;
}

}  // namespace tone_synth
