/*
 * Renders an eight-bar looping tune. introTheme() walks the bars, adding a chord pad, two bass
 * plucks and off-beat shaker hits, then lays the melody over the result. The voices write through
 * LoopMix, which wraps positions past the end back to the start, so the seam carries the ringing
 * tails. finish() runs last, because it needs the peak of the complete mix to choose one gain for
 * it.
 */
#include "tools/sounds/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tone_synth {
namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double BEAT = 60.0 / 96;
constexpr int BARS = 8;
// 8 bars of 4 beats at 0.625 s make 20 s, or 882000 samples. It is the modulus for wrapping, so
// changing the tempo or the bar count moves the loop point too.
constexpr std::size_t LENGTH = static_cast<std::size_t>(BARS * 4 * BEAT * RATE);

// Note 69 is 440 Hz and 12 steps double the frequency, so note 60 gives about 261.63 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Mixes into a looping buffer: what passes the end continues at the start.
struct LoopMix {
    std::vector<double> samples = std::vector<double>(LENGTH, 0.0);
    void add(std::size_t at, double v) { samples[at % LENGTH] += v; }
};

void pluck(LoopMix& mix, double start, int note, double amp, double decay, double seconds) {
    const double hz = midiHz(note);
    auto first = static_cast<std::size_t>(start * RATE);
    auto n = static_cast<std::size_t>(seconds * RATE);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double attack = std::min(1.0, t / 0.004);
        double v = std::sin(TWO_PI * hz * t) * std::exp(-t * decay) +
                   0.3 * std::sin(TWO_PI * 2 * hz * t) * std::exp(-t * decay * 1.8);
        mix.add(first + i, amp * attack * v);
    }
}

void pad(LoopMix& mix, double start, const int (&chord)[3], double seconds) {
    auto first = static_cast<std::size_t>(start * RATE);
    // The extra half second lets the chord fade under the next bar's attack. The last pad starts
    // at 17.5 s and ends at 20.5 s, so its final 0.5 s lands at the start of the loop.
    auto n = static_cast<std::size_t>((seconds + 0.5) * RATE);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / RATE;
        double env = std::min({1.0, t / 0.35, std::max(0.0, (seconds + 0.5 - t) / 0.5)});
        double v = 0;
        for (int note : chord) {
            double hz = midiHz(note);
            // The second voice is 0.3% sharp and beats slowly against the first, about 0.8 times a
            // second at 261.63 Hz.
            v += std::sin(TWO_PI * hz * t) + std::sin(TWO_PI * hz * 1.003 * t);
        }
        mix.add(first + i, 0.018 * env * v);
    }
}

void shaker(LoopMix& mix, double start, std::uint32_t& seed) {
    auto first = static_cast<std::size_t>(start * RATE);
    auto n = static_cast<std::size_t>(0.05 * RATE);
    double previous = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // The seed belongs to the caller and carries on from hit to hit, so successive hits use
        // different noise.
        seed = seed * 1664525u + 1013904223u;
        double white = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
        double t = static_cast<double>(i) / RATE;
        // Subtracting the previous value is a simple high-pass that leaves mainly the hiss.
        mix.add(first + i, 0.05 * (white - previous) * std::exp(-t * 70));
        previous = white;
    }
}

// Positions count eighths from the start of the tune, eight to a bar: {33, 79} falls on the second
// eighth of the fifth bar, at 33 * 0.3125 = 10.3125 s.
struct Note {
    int eighth, midi;
};

constexpr int CHORDS[BARS][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                 {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {55, 60, 64}};
// Read with the same bar index as CHORDS, so the two tables must change together. A missing entry
// would become note 0.
constexpr int ROOTS[BARS] = {48, 43, 45, 41, 48, 43, 41, 48};
constexpr Note MELODY[] = {
    {0, 76},  {2, 79},  {3, 81},  {4, 79},  {6, 76},  {8, 74},  {10, 79}, {12, 74}, {14, 71},
    {16, 72}, {18, 76}, {19, 81}, {20, 79}, {22, 76}, {24, 77}, {26, 81}, {28, 79}, {30, 76},
    {32, 76}, {33, 79}, {34, 84}, {36, 79}, {38, 76}, {40, 74}, {42, 71}, {43, 74}, {44, 79},
    {46, 74}, {48, 72}, {50, 77}, {52, 81}, {54, 79}, {56, 76}, {58, 74}, {60, 72}};

std::vector<std::int16_t> finish(const std::vector<double>& mix) {
    double peak = 1e-9;
    for (double v : mix) peak = std::max(peak, std::abs(v));
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = static_cast<std::int16_t>(std::lround(mix[i] / peak * 0.8 * 32767));
    return out;
}

}  // namespace

std::vector<std::int16_t> introTheme() {
    LoopMix mix;
    const double bar = 4 * BEAT, eighth = BEAT / 2;
    std::uint32_t seed = 0x1234567u;
    for (int b = 0; b < BARS; ++b) {
        pad(mix, b * bar, CHORDS[b], bar);
        pluck(mix, b * bar, ROOTS[b], 0.32, 3.0, 1.6);
        // Seven semitones above the root is a fifth, placed on the third beat: root 48 gives 55.
        pluck(mix, b * bar + 2 * BEAT, ROOTS[b] + 7, 0.22, 3.5, 1.2);
        for (int e = 1; e < 8; e += 2) shaker(mix, b * bar + e * eighth, seed);
    }
    for (const Note& n : MELODY) pluck(mix, n.eighth * eighth, n.midi, 0.2, 4.5, 1.4);
    return finish(mix.samples);
}

}  // namespace tone_synth
