#pragma once
#include <cstdint>
#include <memory>

namespace boost::asio {
class io_context;
}
class ConnectionEvents;

// Accepts game clients on 127.0.0.1: a WebSocket endpoint at path "/".
// Every event is reported to `events` on the io_context's thread; `events`
// must outlive the io_context's last run.
class WsListener {
public:
    WsListener(boost::asio::io_context& io, std::uint16_t port, ConnectionEvents& events);  // throws on bind failure
    ~WsListener();
    std::uint16_t port() const;
    void stop();  // stops accepting; open connections stay

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
