#pragma once
// Private to platform/net: one WebSocket connection, plain or TLS, behind a
// small interface, so that only WebSocketSession.cpp compiles Beast.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebSocketClient.h"

namespace boost::asio {
class io_context;
}

namespace platform {

struct WebSocketUrl;

class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;
    virtual void start(const WebSocketUrl& url) = 0;
    virtual void send(std::vector<std::uint8_t> bytes) = 0;
    virtual void close(int code, const std::string& reason) = 0;
    // Ends the connection with onClose(1006, "") at the next turn.
    virtual void failSoon() = 0;
    // Drops the socket at once; nothing more is delivered.
    virtual void abort() = 0;
    virtual bool isOpen() const = 0;
    void detach() { handlers_.reset(); }

protected:
    std::shared_ptr<WebSocketClient::Handlers> handlers_;  // shared: a callback may detach while it runs
};

// Starts connecting to url; a bad address, or TLS that cannot be set up, ends
// in onClose(1006, "") at the next turn.
std::shared_ptr<WebSocketConnection> openWebSocketConnection(boost::asio::io_context& io,
                                                             const WebSocketClient::Options& options,
                                                             std::shared_ptr<WebSocketClient::Handlers> handlers,
                                                             const std::string& url);

}  // namespace platform
