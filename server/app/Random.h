#pragma once
#include <cstdint>

// Unpredictable numbers (captcha answers, ping codes, tags), from libsodium.
namespace server_random {

std::uint32_t below(std::uint32_t bound);  // uniform in [0, bound)
std::int8_t signedByte();

}  // namespace server_random
