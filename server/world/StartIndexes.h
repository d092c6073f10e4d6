#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// The numbered names the start data hands the client: the world's messages
// refer to animations and sounds by these numbers (animation commands, world
// sounds, ambient loops), so they are fixed here once for both sides.
struct IndexedName {
    std::uint16_t id;
    std::string_view name;
};

// Animation numbers travel in one byte; 0 means "no next animation" in the
// animation command, so numbering starts at 1.
std::span<const IndexedName> animationIndex();

// Sound names as the sound engine plays them: a path under the content
// server's "sons/" folder, without ".mp3".
std::span<const IndexedName> soundIndex();
