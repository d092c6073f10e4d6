#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "server/game/ClientSession.h"

// Every connected client, by connection number. Owns the sessions.
class Roster {
public:
    ClientSession& add(std::unique_ptr<ClientSession> session);
    void remove(std::uint32_t number);
    ClientSession* find(std::uint32_t number);

    void forEach(const std::function<void(ClientSession&)>& visit);
    void forEachPlayer(const std::function<void(ClientSession&)>& visit);  // logged in and not closing
    void broadcast(const MsgNyx& message);                                 // to every player
    void broadcastToRoom(std::string_view room, const MsgNyx& message);    // case-insensitive room name

    // A logged-in player by "name" or "name#tag", case-insensitive.
    ClientSession* findPlayer(std::string_view name);
    bool accountOnline(std::int64_t accountId);
    std::int32_t playerCount();
    std::size_t size() const { return sessions_.size(); }
    void flushAll();

private:
    std::map<std::uint32_t, std::unique_ptr<ClientSession>> sessions_;
};
