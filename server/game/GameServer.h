#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "server/game/LoginThrottle.h"
#include "server/game/Profiles.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/game/Worlds.h"
#include "server/net/Connection.h"
#include "server/protocol/Dispatcher.h"

// The game side of every connection: frames in, messages dispatched, replies
// flushed. A client that sends something malformed loses its connection; the
// others never notice.
class GameServer : public ConnectionEvents {
public:
    // `worker` posts its completions to the io_context this server runs on.
    GameServer(AccountStore& accounts, const PasswordVault& vault, WorkerThread& worker, const ServerOptions& options,
               const WorldMap& map, std::function<void(std::chrono::milliseconds)> scheduleShutdown);

    void onOpen(std::shared_ptr<Connection> connection) override;
    void onFrame(Connection& connection, std::span<const std::uint8_t> bytes, bool binary) override;
    void onClose(Connection& connection) override;

    void pingAll();    // once per ping interval
    void closeIdle();  // closes clients silent for longer than the idle timeout
    void tick();        // the world's fixed step, 20 a second
    void reportLoad();  // once a second: the last second's load to subscribed players
    void closeAll(std::uint16_t code, std::string_view reason);  // after telling players (28, 88) 0
    std::size_t connectionCount() const { return roster_.size(); }

private:
    void handleFrame(ClientSession& session, std::span<const std::uint8_t> bytes, bool binary);
    void handleMessage(ClientSession& session, std::span<const std::uint8_t> payload);

    Roster roster_;
    LoginThrottle loginThrottle_;
    Profiles profiles_;
    Worlds worlds_;
    ServerContext context_;
    Dispatcher dispatcher_;
    std::chrono::steady_clock::duration busy_{};  // handling messages, since the last report
    std::uint32_t handled_ = 0;
};
