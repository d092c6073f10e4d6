#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform::test {

// A WebSocket server on 127.0.0.1 and a free port, answering from a thread of its own.
class LoopbackWebSocketServer {
public:
    enum class Behaviour {
        Echo,                    // sends every message back, text as text and binary as binary
        CloseAfterFirstMessage,  // answers the first message with a close handshake (closeCode, closeReason)
        Silent,                  // completes the upgrade, then never reads or writes again
    };
    struct Config {
        Behaviour behaviour = Behaviour::Echo;
        std::string greeting{};  // sent as a text frame right after the upgrade when not empty
        int closeCode = 1000;
        std::string closeReason{};
        std::string certFile{};  // TLS (wss) when set, with keyFile
        std::string keyFile{};
    };

    explicit LoopbackWebSocketServer(Config config);
    ~LoopbackWebSocketServer();

    std::uint16_t port() const;
    // ws://127.0.0.1:<port><path>, or wss://localhost:<port><path> with TLS.
    std::string url(const std::string& path = "/") const;
    // From the last upgrade request received.
    std::string lastUserAgent() const;
    std::string lastTarget() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Accepts TCP connections and never says a word: an upgrade that never completes.
class SilentTcpServer {
public:
    SilentTcpServer();
    ~SilentTcpServer();
    std::uint16_t port() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A loopback port that nothing listens on (bound, then released).
std::uint16_t unusedPort();

}  // namespace platform::test
