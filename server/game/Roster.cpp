/*
 * Keeps the sessions in a map ordered by connection number. Sends, the name search, the account
 * check and the count go through forEachPlayer, so they agree on who is a player, while find,
 * forEach and flushAll also reach sessions that are not logged in or are closing.
 */
#include "server/game/Roster.h"

#include "server/app/AsciiText.h"

ClientSession& Roster::add(std::unique_ptr<ClientSession> session) {
    auto number = session->number();
    return *(sessions_[number] = std::move(session));
}

void Roster::remove(std::uint32_t number) { sessions_.erase(number); }

ClientSession* Roster::find(std::uint32_t number) {
    auto it = sessions_.find(number);
    return it == sessions_.end() ? nullptr : it->second.get();
}

void Roster::forEach(const std::function<void(ClientSession&)>& visit) {
    for (auto& [number, session] : sessions_) visit(*session);
}

void Roster::forEachPlayer(const std::function<void(ClientSession&)>& visit) {
    for (auto& [number, session] : sessions_)
        if (session->player() && !session->closing()) visit(*session);
}

void Roster::broadcast(const MsgNyx& message) {
    forEachPlayer([&](ClientSession& s) { s.send(message); });
}

void Roster::broadcastToRoom(std::string_view room, const MsgNyx& message) {
    forEachPlayer([&](ClientSession& s) {
        if (ascii::equalsIgnoreCase(s.player()->room, room)) s.send(message);
    });
}

// The loop does not stop at a match: if several players fit, the one with the highest connection
// number is returned.
ClientSession* Roster::findPlayer(std::string_view name) {
    ClientSession* found = nullptr;
    forEachPlayer([&](ClientSession& s) {
        const Player& p = *s.player();
        if (ascii::equalsIgnoreCase(p.name, name) || ascii::equalsIgnoreCase(p.fullName(), name)) found = &s;
    });
    return found;
}

bool Roster::accountOnline(std::int64_t accountId) {
    bool online = false;
    // A guest has no accountId, and an empty optional never equals a number, so guests cannot make
    // an account look online.
    forEachPlayer([&](ClientSession& s) { online = online || s.player()->accountId == accountId; });
    return online;
}

std::int32_t Roster::playerCount() {
    std::int32_t count = 0;
    forEachPlayer([&](ClientSession&) { ++count; });
    return count;
}

void Roster::flushAll() {
    for (auto& [number, session] : sessions_) session->flush();
}
