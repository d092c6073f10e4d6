/*
 * Each draw first makes sure libsodium is initialised, once per process, and throws if that
 * failed.
 */
#include "server/app/Random.h"

#include <stdexcept>

#include <sodium.h>

namespace server_random {
namespace {

void ensureReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium failed to initialise");
}

}  // namespace

std::uint32_t below(std::uint32_t bound) {
    ensureReady();
    return bound == 0 ? 0 : randombytes_uniform(bound);
}

std::int8_t signedByte() {
    // The unsigned subtraction wraps below 128 and the cast brings it back: 5 gives -123, 255
    // gives 127.
    return static_cast<std::int8_t>(below(256) - 128);
}

}  // namespace server_random
