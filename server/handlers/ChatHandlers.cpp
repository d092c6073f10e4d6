#include <chrono>

#include "corvelle/reseau/MsgNyx.h"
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

// One line a second for players; staff are not throttled.
bool mayChat(ClientSession& session) {
    if (session.player()->staff()) return true;
    auto now = ClientSession::Clock::now();
    auto& last = session.lastChat();
    if (last && now - *last < CHAT_INTERVAL) return false;
    last = now;
    return true;
}

void onChat(ClientSession& session, MsgNyx& body, ServerContext& context) {
    std::string text = cutToCharacters(readChat(body), MAX_CHAT_LENGTH);
    if (isBlank(text)) return;
    if (!mayChat(session)) {
        session.send(buildNotice("$chat.doucement"));
        return;
    }
    const Player& player = *session.player();
    server_log::get("chat")->debug("{}: {}", player.fullName(), text);
    context.roster.broadcast(buildChatLine(player.code, player.fullName(), player.community, text));
}

void onStaffChat(ClientSession& session, MsgNyx& body, ServerContext& context) {
    StaffChatRequest request = readStaffChat(body);
    const Player& player = *session.player();
    if (!player.staff()) {
        session.send(buildNotice("$commande.droitManquant", {"mss"}));
        return;
    }
    std::string text = cutToCharacters(request.text, MAX_CHAT_LENGTH);
    if (isBlank(text)) return;
    context.roster.broadcast(buildStaffLine(request.type, player.fullName(), text));
}

void onCommand(ClientSession& session, MsgNyx& body, ServerContext& context) {
    runCommand(session, context, readCommand(body));
}

}  // namespace

void registerChatHandlers(Dispatcher& dispatcher, ServerContext& context) {
    dispatcher.add(codes::CHAT, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onChat(s, b, context); });
    dispatcher.add(codes::STAFF_CHAT, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onStaffChat(s, b, context); });
    dispatcher.add(codes::COMMAND, Needs::Login, [&](ClientSession& s, MsgNyx& b) { onCommand(s, b, context); });
}
