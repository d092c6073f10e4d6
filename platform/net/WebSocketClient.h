#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class EventLoop;

// A WebSocket client with the page's semantics, on the loop's thread.
// ws:// and wss:// (TLS verified against the system store, host name checked, SNI
// set), binary frames out, binary or text frames in.
// After connect(), exactly one onClose is delivered unless detach() was called:
// the peer's close code and reason after a close handshake, 1005 when its close
// frame had no code, and 1006 with an empty reason when the connection failed,
// timed out, dropped, or never opened. Callbacks run on the loop thread, never
// inside a call to this class. Destroy the client before the loop; it may be
// destroyed inside its own callbacks.
class WebSocketClient {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::vector<std::uint8_t>)> onMessage;  // one whole binary or text frame
        std::function<void(int code, std::string reason)> onClose;
    };
    struct Options {
        std::int64_t connectTimeoutMs = 10000;  // resolve + TCP + TLS + upgrade
        std::int64_t closeTimeoutMs = 3000;     // after either side starts closing, the socket is dropped regardless
        std::string userAgent = "BurrowlarkOdyssey";
        std::string extraCaFile{};              // PEM, trusted in addition to the system store (tests)
        std::size_t maxMessageBytes = 16u << 20;  // a larger incoming message fails the connection
    };

    WebSocketClient(EventLoop& loop, Options options);
    explicit WebSocketClient(EventLoop& loop);
    ~WebSocketClient();  // closes without delivering callbacks
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts a connection; a previous one is dropped without callbacks. A bad address
    // is reported through onClose(1006, "").
    void connect(const std::string& url, Handlers handlers);
    bool isOpen() const;
    // Queues one binary frame; ignored unless open. Frames go out in order.
    void send(std::span<const std::uint8_t> bytes);
    // Starts the close handshake once queued frames are out. code must be one a
    // close frame may carry (1000-1003, 1007-1013, 3000-4999; anything else sends
    // 1000); the reason is cut to 123 bytes. Before the
    // connection opened, it is abandoned and reported as 1006.
    void close(int code = 1000, const std::string& reason = "");
    // Drops the handlers: nothing more is delivered for this connection.
    void detach();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
