#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// One client's WebSocket as the game sees it. Every call happens on the
// server's single thread.
class Connection {
public:
    virtual ~Connection() = default;
    virtual std::uint32_t id() const = 0;  // unique for the process's lifetime
    virtual void send(std::vector<std::uint8_t> frame) = 0;  // one binary frame, queued
    // Sends the close frame once everything queued is written; later sends are dropped.
    virtual void close(std::uint16_t code, std::string_view reason) = 0;
};

// What the WebSocket layer reports. Implemented by the game.
class ConnectionEvents {
public:
    virtual ~ConnectionEvents() = default;
    virtual void onOpen(std::shared_ptr<Connection> connection) = 0;
    virtual void onFrame(Connection& connection, std::span<const std::uint8_t> bytes, bool binary) = 0;
    virtual void onClose(Connection& connection) = 0;  // once per opened connection
};
