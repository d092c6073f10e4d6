#pragma once
#include <cstdint>
#include <vector>

// Deterministic 16-bit mono sound shapes for generated content and test
// fixtures. Pure arithmetic (a fixed-seed generator for noise), so every build
// produces the same samples.
namespace tone_synth {

inline constexpr int RATE = 44100;

// A sine of `hz` for `seconds` at `amplitude` (0..1), with 5 ms ramps at both ends.
std::vector<std::int16_t> sine(double hz, double seconds, double amplitude);
// A short decaying click.
std::vector<std::int16_t> click();
// A looping arpeggio: each note ends on a zero crossing so the loop has no seam.
std::vector<std::int16_t> musicLoop();
// Soft low-passed noise, like wind.
std::vector<std::int16_t> ambience(double seconds);
// The intro's music: 20 s of plucked melody, bass, pad and shaker over
// C G Am F | C G F C at 96 beats a minute. Notes that ring past the end wrap to
// the start, so it loops without a seam.
std::vector<std::int16_t> introTheme();
// A sword striking metal: inharmonic ringing partials after a short noisy hit.
std::vector<std::int16_t> swordHit();
// A soft wooden click for interface buttons, 80 ms.
std::vector<std::int16_t> woodClick();
// A whoosh: noise through a band-pass sweeping up then down.
std::vector<std::int16_t> whoosh();

}  // namespace tone_synth
