/*
 * Converts between raw bytes and messages: splitClientFrame checks one whole client frame and
 * locates its payload, while appendServerMessage writes the length-prefixed form the server sends,
 * which has no sequence byte.
 */
#include "server/protocol/Framing.h"

#include "corvelle/reseau/MsgNyx.h"

namespace {

FrameResult refuse(std::string_view why) { return {false, {}, why}; }

}  // namespace

FrameResult splitClientFrame(std::span<const std::uint8_t> bytes) {
    std::uint64_t length = 0;
    std::size_t used = 0;
    bool more = true;
    while (more && used < 5) {
        if (used == bytes.size()) return refuse("truncated length prefix");
        std::uint8_t b = bytes[used];
        // Seven bits per byte, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. Five bytes can
        // carry 35 bits, hence the 64-bit total.
        length |= std::uint64_t(b & 0x7F) << (7 * used);
        more = (b & 0x80) != 0;
        ++used;
    }
    if (used == bytes.size()) return refuse("missing sequence byte");
    std::uint8_t sequence = bytes[used++];
    if (length != bytes.size() - used) return refuse("length prefix does not match the frame");
    if (length < 2) return refuse("payload without a message code");
    // The payload is a view into the caller's bytes and is valid only as long as they are.
    return {true, {sequence, bytes.subspan(used)}, {}};
}

void appendServerMessage(std::vector<std::uint8_t>& stream, const MsgNyx& message) {
    auto payload = message.octets();
    std::uint32_t length = static_cast<std::uint32_t>(payload.size());
    while (length >> 7) {
        stream.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    stream.push_back(static_cast<std::uint8_t>(length));
    stream.insert(stream.end(), payload.begin(), payload.end());
}
