/*
 * Compresses bytes in one call at zlib's highest level.
 */
#include "server/app/Deflate.h"

#include <stdexcept>

#include <zlib.h>

std::vector<std::uint8_t> deflateBytes(std::span<const std::uint8_t> raw) {
    uLongf size = compressBound(raw.size());
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    // compress2 has replaced the worst-case bound in size with the length actually written.
    out.resize(size);
    return out;
}
