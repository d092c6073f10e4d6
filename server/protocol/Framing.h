#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class MsgNyx;

// Largest client frame accepted; larger ones close the connection.
inline constexpr std::size_t MAX_CLIENT_FRAME = 64 * 1024;
// The client numbers its frames 0, 1, ..., 99, 0, ...
inline constexpr int SEQUENCE_CYCLE = 100;

// One client frame: unsigned varint payload length (at most 5 bytes), one
// sequence byte, then the payload (two code bytes and the body).
struct ClientFrame {
    std::uint8_t sequence = 0;
    std::span<const std::uint8_t> payload;
};

struct FrameResult {
    bool ok = false;
    ClientFrame frame;
    std::string_view error;  // why the frame is refused, when not ok
};

FrameResult splitClientFrame(std::span<const std::uint8_t> bytes);

// Appends one server message: unsigned varint payload length, then the payload.
void appendServerMessage(std::vector<std::uint8_t>& stream, const MsgNyx& message);
