/*
 * Builds the table of named one-shot effects by layering decaying bells, filtered noise bursts and
 * gliding tones into a zeroed buffer. An effect allocates its buffer with silence(), adds layers
 * at start times given in seconds, then converts it with pcm(), which normalises the level, so
 * layer amplitudes matter only relative to one another. The zap differs in filling its buffer
 * directly. Scattered timings and pitches come from fixed seeds held in local generators, so the
 * effects share no state.
 */
#include "tools/sounds/GameEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sounds/ToneSynth.h"

namespace {

using tone_synth::RATE;
constexpr double TWO_PI = 2 * std::numbers::pi;

// The sequence depends on the seed alone, and white() advances it one step per call. Adding or
// removing a call therefore shifts the values that later calls on the same generator receive.
struct Lcg {
    std::uint32_t state;
    double white() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1u << 24) * 2 - 1;
    }
};

using Buffer = std::vector<double>;

Buffer silence(double seconds) { return Buffer(static_cast<std::size_t>(seconds * RATE), 0.0); }

// A struck bell-like note: a few harmonics, each decaying faster than the last.
void bell(Buffer& out, double start, double hz, double amplitude, double decay) {
    constexpr double PARTIALS[][2] = {{1, 1}, {2.01, 0.35}, {3.02, 0.15}};
    auto first = static_cast<std::size_t>(start * RATE);
    // There is no duration argument: the note rings to the end of the buffer, and a start beyond
    // the end adds nothing. The buffer length is thus what cuts the note off.
    for (std::size_t i = first; i < out.size(); ++i) {
        double t = static_cast<double>(i - first) / RATE;
        double s = 0;
        // The ratio scales the decay as well as the pitch: with decay 9, the 2.01 partial dies
        // away at 18.09 per second.
        for (const auto& p : PARTIALS) s += p[1] * std::sin(TWO_PI * hz * p[0] * t) * std::exp(-t * decay * p[0]);
        out[i] += amplitude * s * std::min(1.0, t / 0.002);
    }
}

// Noise through a band-pass whose centre glides from `fromHz` to `toHz`,
// shaped by an attack and an exponential decay.
void noiseBand(Buffer& out, double start, double seconds, double fromHz, double toHz, double amplitude,
               double decay, std::uint32_t seed) {
    Lcg noise{seed};
    double low = 0, band = 0;
    auto first = static_cast<std::size_t>(start * RATE);
    auto n = static_cast<std::size_t>(seconds * RATE);
    // A burst that runs past the buffer is cut off there rather than growing it.
    for (std::size_t k = 0; k < n && first + k < out.size(); ++k) {
        double p = static_cast<double>(k) / n, t = static_cast<double>(k) / RATE;
        // The centre moves linearly in Hz. This filter is stable only while the centre stays well
        // below RATE; the highest used here, 7000 Hz, gives a coefficient of about 0.96.
        double f = 2 * std::sin(std::numbers::pi * (fromHz + (toHz - fromHz) * p) / RATE);
        double high = noise.white() - low - 0.7 * band;
        // The order matters: band is updated from this sample's high, and low then integrates the
        // new band. Both carry over to the next sample as the filter's memory.
        band += f * high;
        low += f * band;
        // The last factor fades the final 5% of the burst, since (1 - p) * 20 drops below 1 once p
        // passes 0.95. Without it a slowly decaying burst would stop abruptly.
        out[first + k] += amplitude * band * std::min(1.0, t / 0.004) * std::exp(-t * decay) * std::min(1.0, (1 - p) * 20);
    }
}

// A tone whose pitch glides exponentially: drops, plops and twangs.
void glide(Buffer& out, double start, double seconds, double fromHz, double toHz, double amplitude, double decay) {
    auto first = static_cast<std::size_t>(start * RATE);
    auto n = static_cast<std::size_t>(seconds * RATE);
    double phase = 0;
    for (std::size_t k = 0; k < n && first + k < out.size(); ++k) {
        double p = static_cast<double>(k) / n, t = static_cast<double>(k) / RATE;
        // The phase is accumulated rather than computed as frequency times time, which keeps the
        // wave continuous while the pitch moves. Halfway from 700 to 220 Hz the pitch is their
        // geometric mean, about 392 Hz. Both frequencies must be positive for the ratio and its
        // power to make sense.
        phase += TWO_PI * fromHz * std::pow(toHz / fromHz, p) / RATE;
        out[first + k] += amplitude * std::sin(phase) * std::min(1.0, t / 0.002) * std::exp(-t * decay);
    }
}

std::vector<std::int16_t> pcm(const Buffer& v, double peakTo = 0.7) {
    // The floor keeps a silent buffer from dividing by zero. The peak is measured before the end
    // fade, so a sound that is loudest in its last 10 ms comes out below peakTo.
    double peak = 1e-9;
    for (double s : v) peak = std::max(peak, std::abs(s));
    std::vector<std::int16_t> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        double fade = std::min(1.0, static_cast<double>(v.size() - i) / (0.01 * RATE));  // no click at the end
        out[i] = static_cast<std::int16_t>(std::lround(v[i] / peak * peakTo * fade * 32767));
    }
    return out;
}

// Notes in Hz, one after another.
std::vector<std::int16_t> chimes(std::initializer_list<double> notes, double step, double decay, double tail) {
    // Leaves the last note step + tail seconds to ring: two notes with step 0.07 and tail 0.3 give
    // 0.44 s, and the second starts at 0.07. Earlier notes keep sounding under later ones.
    Buffer b = silence(step * static_cast<double>(notes.size()) + tail);
    double start = 0;
    for (double hz : notes) {
        bell(b, start, hz, 1, decay);
        start += step;
    }
    return pcm(b, 0.6);
}

std::vector<std::int16_t> rustle(std::uint32_t seed, double seconds) {
    Buffer b = silence(seconds);
    Lcg pick{seed};
    for (int leaf = 0; leaf < 7; ++leaf) {
        // Maps [-1, 1) to [0, 1), then to the first 60% of the sound. With 0.35 s a leaf starts
        // before 0.21 s, so its 0.09 s burst ends inside the buffer.
        double start = (pick.white() * 0.5 + 0.5) * seconds * 0.6;
        noiseBand(b, start, 0.09, 2600 + 900 * pick.white(), 4200, 0.5 + 0.3 * pick.white(), 30, seed + leaf);
    }
    return pcm(b, 0.45);
}

std::vector<std::int16_t> bowTwang(bool release) {
    Buffer b = silence(0.45);
    glide(b, 0, 0.4, 180, 120, 1, 12);
    // Close to an octave above the first glide but slightly sharp, 361 against 360 Hz, so the two
    // beat slowly.
    glide(b, 0, 0.4, 361, 242, 0.4, 18);
    // The release layers a rising noise burst over the same two tones that the plain twang uses.
    if (release) noiseBand(b, 0, 0.35, 900, 2500, 0.9, 8, 77);
    return pcm(b, 0.65);
}

std::vector<std::int16_t> bowDraw() {
    Buffer b = silence(0.5);
    noiseBand(b, 0, 0.5, 250, 700, 1, 1, 41);  // the creak of the limbs bending
    return pcm(b, 0.4);
}

std::vector<std::int16_t> chest() {
    Buffer b = silence(1.0);
    noiseBand(b, 0, 0.35, 220, 520, 1, 2, 9);
    // The start time follows from the pitch, giving a quick upward run: 1568 Hz sounds at 0.3 s,
    // 2093 Hz at 0.3875 s and 3136 Hz at about 0.56 s.
    for (double hz : {1568.0, 2093.0, 2637.0, 3136.0}) bell(b, 0.3 + (hz - 1568) / 6000, hz, 0.35, 7);
    return pcm(b, 0.6);
}

std::vector<std::int16_t> sizzle() {
    Buffer b = silence(1.0);
    noiseBand(b, 0, 1.0, 5200, 6500, 0.6, 1, 5);
    Lcg pop{17};
    // Pops start before 0.9 s and last 20 ms, so they fit in the 1 s buffer. Equal start and end
    // frequencies hold the band still, and 100 + i gives each pop its own noise.
    for (int i = 0; i < 14; ++i) noiseBand(b, (pop.white() * 0.5 + 0.5) * 0.9, 0.02, 3000, 3000, 1.2, 60, 100 + i);
    return pcm(b, 0.45);
}

std::vector<std::int16_t> sparkle(std::uint32_t seed, double seconds, int count, double lowHz) {
    Buffer b = silence(seconds);
    Lcg pick{seed};
    // Pitches fall between lowHz and twice lowHz, for example 2800 to 5600 Hz. Starts stay in the
    // first 60% so that the last bells have time to fade.
    for (int i = 0; i < count; ++i)
        bell(b, (pick.white() * 0.5 + 0.5) * seconds * 0.6, lowHz * (1.5 + pick.white() * 0.5), 0.4, 12);
    return pcm(b, 0.5);
}

std::vector<std::int16_t> bubbles() {
    Buffer b = silence(0.8);
    Lcg pick{23};
    for (int i = 0; i < 9; ++i) glide(b, i * 0.075 + 0.02 * pick.white(), 0.07, 260 + 90 * pick.white(), 520, 0.6, 30);
    return pcm(b, 0.5);
}

std::vector<std::int16_t> ice() {
    Buffer b = silence(0.6);
    noiseBand(b, 0, 0.08, 4000, 7000, 1, 40, 31);
    for (double hz : {2217.0, 3321.0, 4610.0, 5903.0}) bell(b, 0.01, hz, 0.3, 9);
    return pcm(b, 0.55);
}

std::vector<std::int16_t> flame() {
    Buffer b = silence(0.8);
    noiseBand(b, 0, 0.8, 250, 1400, 1, 2, 61);
    Lcg pop{62};
    for (int i = 0; i < 10; ++i) noiseBand(b, (pop.white() * 0.5 + 0.5) * 0.7, 0.015, 2500, 2500, 0.8, 80, 200 + i);
    return pcm(b, 0.55);
}

std::vector<std::int16_t> zap() {
    Buffer b = silence(0.45);
    Lcg noise{71};
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        // The factor stays between 60 and 120, so the product is not negative and fmod yields [0,
        // 1), stretched to [-1, 1). Because the wobble is multiplied by t, the pitch swings widen
        // as the sound goes on.
        double saw = std::fmod(t * (90 + 30 * std::sin(TWO_PI * 13 * t)), 1.0) * 2 - 1;
        b[i] = (0.6 * saw + 0.4 * noise.white()) * std::exp(-t * 6) * (0.6 + 0.4 * std::sin(TWO_PI * 31 * t));
    }
    return pcm(b, 0.45);
}

std::vector<std::int16_t> parry() {
    Buffer b = silence(0.5);
    for (double hz : {392.0, 917.0, 1530.0}) bell(b, 0, hz, 0.5, 11);
    noiseBand(b, 0, 0.05, 1500, 800, 1.5, 40, 81);
    return pcm(b, 0.7);
}

std::vector<std::int16_t> puff() {
    Buffer b = silence(0.45);
    noiseBand(b, 0, 0.45, 500, 250, 1, 6, 91);
    return pcm(b, 0.5);
}

std::vector<std::int16_t> plop() {
    Buffer b = silence(0.12);
    glide(b, 0, 0.1, 700, 220, 1, 25);
    return pcm(b, 0.55);
}

std::vector<std::int16_t> step() {
    Buffer b = silence(0.16);
    noiseBand(b, 0, 0.14, 1800, 900, 1, 25, 101);
    noiseBand(b, 0, 0.05, 180, 120, 0.8, 60, 102);
    return pcm(b, 0.4);
}

}  // namespace

// Renders the whole table on each call. A name becomes a relative file path in the sounds tool, so
// a slash selects a subfolder and two equal names would overwrite one another.
std::vector<NamedSound> gameEffects() {
    constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G6 = 1568.0, B6 = 1975.5;
    return {
        {"xp", chimes({E6, B6}, 0.07, 9, 0.3)},
        {"niveausup", chimes({C5, E5, G5, C6, E6, G6}, 0.09, 4, 0.8)},
        {"pret", chimes({G5, C6}, 0.12, 7, 0.3)},
        {"objectif", chimes({C6, E6, G6}, 0.1, 6, 0.4)},
        {"objectif2", chimes({G5, C6, E6, G6}, 0.1, 5, 0.5)},
        {"coffre2", chest()},
        {"arc0", bowDraw()},
        {"arc1", bowTwang(false)},
        {"arc2", bowTwang(true)},
        {"buisson0", rustle(1, 0.35)},
        {"buisson1", rustle(2, 0.35)},
        {"buisson2", rustle(3, 0.35)},
        {"cuisson", sizzle()},
        {"gaz", puff()},
        {"sel", sparkle(5, 0.5, 6, 2800)},
        {"plop", plop()},
        {"ting", chimes({2637.0}, 0.05, 6, 0.45)},
        {"brille", sparkle(7, 0.7, 9, 2200)},
        {"soins2", sparkle(11, 0.9, 8, 900)},
        {"poison2", bubbles()},
        {"glace", ice()},
        {"flamme", flame()},
        {"elec", zap()},
        {"parade1", parry()},
        {"pas/herbe", step()},
    };
}
