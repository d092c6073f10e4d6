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
// ws:// and wss:// (TLS verified against the system store, SNI set), binary frames.
// After connect(), exactly one onClose is delivered unless detach() was called:
// a connection that never opened closes with code 1006 and an empty reason.
class WebSocketClient {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(std::vector<std::uint8_t>)> onMessage;  // one whole binary or text frame
        std::function<void(int code, std::string reason)> onClose;
    };
    struct Options {
        std::int64_t connectTimeoutMs = 10000;  // resolve + TCP + TLS + upgrade
        std::int64_t closeTimeoutMs = 3000;     // after close(), the socket is dropped regardless
        std::string userAgent = "BurrowlarkOdyssey";
        std::string extraCaFile;                // trusted in addition to the system store (tests)
        std::size_t maxMessageBytes = 16u << 20;
    };

    WebSocketClient(EventLoop& loop, Options options);
    explicit WebSocketClient(EventLoop& loop);
    ~WebSocketClient();  // closes without delivering callbacks

    void connect(const std::string& url, Handlers handlers);
    bool isOpen() const;
    // Queues one binary frame; ignored unless open. Frames go out in order.
    void send(std::span<const std::uint8_t> bytes);
    void close(int code = 1000, const std::string& reason = "");
    // Drops the handlers: nothing more is delivered for this connection.
    void detach();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
