#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Encodes 16-bit mono PCM to a constant-bit-rate mp3 with LAME. The output
// carries the encoder-delay tag, so decoders give back exactly the input length,
// and no ID3 tag; the same input always gives the same bytes.
// Throws std::runtime_error when LAME refuses the settings.
std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& mono, int sampleRate, int kbps);
