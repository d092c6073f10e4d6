#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game's short sound effects, by the name the sound engine plays them
// under (a path below the content server's "sons/", without ".mp3"): rewards
// and level-up chimes, bows, bushes, cooking, status effects, a parry, a
// footstep. Deterministic like the rest of the synthesiser.
struct NamedSound {
    std::string name;
    std::vector<std::int16_t> samples;  // mono, tone_synth::RATE
};

std::vector<NamedSound> gameEffects();
