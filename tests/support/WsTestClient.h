#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"

// A raw game client for tests: frames messages the way the client does
// (varint length, sequence byte 0..99, payload) and splits the server's stream
// back into messages. Waits are bounded; a timeout throws std::runtime_error.
class WsTestClient {
public:
    using Ms = std::chrono::milliseconds;
    static constexpr Ms DEFAULT_WAIT{5000};

    struct Closed {
        std::uint16_t code = 0;  // 0 when the socket ended without a close frame
        std::string reason;
    };

    explicit WsTestClient(std::uint16_t port);  // connects to ws://127.0.0.1:port/
    ~WsTestClient();

    void send(const MsgNyx& message);  // with the next sequence byte
    void sendRaw(std::span<const std::uint8_t> frame, bool binary = true);

    MsgNyx receive(Ms wait = DEFAULT_WAIT);  // the next message, positioned after its code
    MsgNyx receiveCode(std::uint16_t code, Ms wait = DEFAULT_WAIT);  // skips other messages
    Closed waitClosed(Ms wait = DEFAULT_WAIT);  // messages received meanwhile stay readable
    bool closed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint8_t sequence_ = 0;
};
