#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A WebSocket server on a loopback port, on its own thread, that a test drives by
// hand: it accepts one client, hands over each frame the client sends, and sends
// exactly the frames the test gives it, so framing can be checked byte by byte.
class ScriptedPeer {
public:
    using Frame = std::vector<std::uint8_t>;

    ScriptedPeer();
    ~ScriptedPeer();

    int port() const;
    std::string address() const { return "127.0.0.1:" + std::to_string(port()); }

    void send(Frame frame);  // one binary frame
    void close(int code, const std::string& reason);
    // The next frame from the client, if one has arrived (never waits: the
    // client's loop runs on the test's thread).
    std::optional<Frame> poll();
    bool connected() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
