#pragma once
#include <cstdint>
#include <span>
#include <vector>

// A zlib stream (RFC 1950) of the bytes, as the codec's compressed arrays expect.
std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> raw);
