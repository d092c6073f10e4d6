/*
 * Handles chat lines, staff lines, room changes and commands from logged-in clients. The handlers
 * are registered with Needs::Login and read the session's player without a null test, so that
 * requirement must stay. Text is cleaned of control characters before use, whereas a room name
 * containing them is refused. A room exists only as the name its players carry, so there is no
 * list of rooms to keep in step.
 */
#include <chrono>

#include "corvelle/reseau/MsgNyx.h"
#include "server/app/AsciiText.h"
#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/handlers/ChatText.h"
#include "server/handlers/Commands.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/ChatReplies.h"
#include "server/protocol/ChatRequests.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"

namespace {

constexpr auto CHAT_INTERVAL = std::chrono::seconds(1);
constexpr std::size_t MAX_ROOM_LENGTH = 24;

// One line a second for players; staff are not throttled.
bool mayChat(ClientSession& session) {
    if (session.player()->staff()) return true;
    auto now = ClientSession::Clock::now();
    auto& last = session.lastChat();
    // A refused line does not move the time: with lines at 0.0, 0.6 and 1.0 seconds, the second is
    // refused and the third passes, as it is measured from the first.
    if (last && now - *last < CHAT_INTERVAL) return false;
    last = now;
    return true;
}

void onChat(ClientSession& session, MsgNyx& body, ServerContext& context) {
    // Control characters go first, so they do not use up any of the 200 characters.
    std::string text = cutToCharacters(withoutControlCharacters(readChat(body)), MAX_CHAT_LENGTH);
    // Tested before mayChat, so that a blank line does not cost the player the second.
    if (isBlank(text)) return;
    if (!mayChat(session)) {
        session.send(buildNotice("$chat.doucement"));
        return;
    }
    const Player& player = *session.player();
    server_log::get("chat")->debug("{}: {}", player.fullName(), text);
    // The author is in the room too and gets the line back through this broadcast.
    context.roster.broadcastToRoom(player.room, buildChatLine(player.code, player.fullName(), player.community, text));
}

// Rooms whose names begin with "*" are official: the default room, and any a
// staff member opens (players may join it while someone is in it). Players
// make their own rooms with plain names.
bool isOfficialRoom(std::string_view name) { return name.starts_with('*'); }

bool mayOpen(const Player& player, std::string_view room, Roster& roster) {
    if (!isOfficialRoom(room) || player.staff() || ascii::equalsIgnoreCase(room, DEFAULT_ROOM)) return true;
    bool open = false;
    // Occupancy is all that keeps an official room open: once the last player leaves, only staff
    // can enter it again, the default room excepted.
    roster.forEachPlayer([&](ClientSession& s) { open = open || ascii::equalsIgnoreCase(s.player()->room, room); });
    return open;
}

void onRoomChange(ClientSession& session, MsgNyx& body, ServerContext& context) {
    RoomChangeRequest request = readRoomChange(body);
    std::string room = trimmed(request.name);
    // The length is counted in characters, not bytes, so accented letters count once. A lone "*"
    // would be an official room without a name.
    if (room.empty() || characterCount(room) > MAX_ROOM_LENGTH || hasControlCharacter(room) || room == "*") {
        session.send(buildNotice("$chat.salonInvalide", {std::to_string(MAX_ROOM_LENGTH)}));
        return;
    }
    if (!mayOpen(*session.player(), room, context.roster)) {
        session.send(buildNotice("$chat.salonOfficielInconnu", {room}));
        return;
    }
    server_log::get("chat")->debug("{} moves to room {}", session.player()->fullName(), room);
    session.moveToRoom(room);
    session.send(buildRoom(isOfficialRoom(room), room));
    session.send(buildNotice("$chat.salon", {room}));
}

void onStaffChat(ClientSession& session, MsgNyx& body, ServerContext& context) {
    StaffChatRequest request = readStaffChat(body);
    const Player& player = *session.player();
    // Staff lines skip mayChat, which would let staff through anyway.
    if (!player.staff()) {
        session.send(buildNotice("$commande.droitManquant", {"mss"}));
        return;
    }
    std::string text = cutToCharacters(withoutControlCharacters(request.text), MAX_CHAT_LENGTH);
    if (isBlank(text)) return;
    context.roster.broadcast(buildStaffLine(request.type, player.fullName(), text));
}

void onCommand(ClientSession& session, MsgNyx& body, ServerContext& context) {
    runCommand(session, context, withoutControlCharacters(readCommand(body)));
}

}  // namespace

void registerChatHandlers(Dispatcher& dispatcher, ServerContext& context) {
    dispatcher.add(codes::CHAT, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onChat(s, b, context); });
    dispatcher.add(codes::STAFF_CHAT, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onStaffChat(s, b, context); });
    dispatcher.add(codes::ROOM_CHANGE, Needs::Login,
                   [&](ClientSession& s, MsgNyx& b) { onRoomChange(s, b, context); });
    dispatcher.add(codes::COMMAND, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onCommand(s, b, context); });
}
