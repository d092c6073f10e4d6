// brl-make-sounds <content root>: writes the generated sounds of the content
// server under <content root>/content/sons/ and the resource server's intro
// music as <content root>/ressources/sounds/intro.mp3.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/sounds/GameEffects.h"
#include "tools/sounds/Mp3Encoder.h"
#include "tools/sounds/ToneSynth.h"

namespace {

void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Streams report errors through their state rather than by throwing. A failed open also leaves
    // that state set and makes write do nothing, so one test covers both.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when a step throws and 0 on success. Files written before a
// failure stay in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: brl-make-sounds <content root>\n");
        return 2;
    }
    try {
        auto dir = std::filesystem::path(argv[1]) / "content" / "sons";
        std::filesystem::create_directories(dir);
        write(dir / "bouton1.mp3", encodeMp3(tone_synth::woodClick(), tone_synth::RATE, 64));
        write(dir / "musique1.mp3", encodeMp3(tone_synth::musicLoop(), tone_synth::RATE, 48));
        write(dir / "ambiance1.mp3", encodeMp3(tone_synth::ambience(4.0), tone_synth::RATE, 48));
        write(dir / "epee.mp3", encodeMp3(tone_synth::swordHit(), tone_synth::RATE, 64));
        write(dir / "swoosh.mp3", encodeMp3(tone_synth::whoosh(), tone_synth::RATE, 64));
        // The effects are rendered together before the loop starts, and the temporary vector lives
        // until the loop ends, so the references stay valid.
        for (const auto& effect : gameEffects()) {
            // The extension is appended to the name as text, so a slash in it survives:
            // "pas/herbe" becomes pas/herbe.mp3.
            auto file = dir / (effect.name + ".mp3");
            // Creates the subfolder that such a name needs; it is not an error if the folder
            // already exists.
            std::filesystem::create_directories(file.parent_path());
            write(file, encodeMp3(effect.samples, tone_synth::RATE, 64));
        }
        auto resources = std::filesystem::path(argv[1]) / "ressources" / "sounds";
        std::filesystem::create_directories(resources);
        write(resources / "intro.mp3", encodeMp3(tone_synth::introTheme(), tone_synth::RATE, 64));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "brl-make-sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
