/*
 * Handles the handshake that starts a session, the pongs that answer pings, and the keep-alive. A
 * handshake is checked for protocol and game, picks the session language, is answered with a
 * welcome and is then stored on the session. That stored handshake is what marks a later one as a
 * repeat. The handlers are registered with no required earlier step, so these messages are
 * accepted from a client that has not logged in.
 */
#include <algorithm>
#include <cctype>

#include "corvelle/reseau/MsgNyx.h"
#include "server/app/AsciiText.h"
#include "server/app/Log.h"
#include "server/game/ClientSession.h"
#include "server/game/Roster.h"
#include "server/game/ServerContext.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Dispatcher.h"
#include "server/protocol/SessionReplies.h"

namespace {

constexpr std::uint16_t PROTOCOL_VERSION = 4;
constexpr std::string_view GAME_NAME = "brl-odyssey";

// The client derives its language from the locale's region when it has one
// (en-US gives "us"), so a two-letter code is the best country we get.
std::string countryOf(const Handshake& h) {
    // A code such as "FR" passes and becomes "fr"; "fra" or "e1" falls back to the default
    // language's country, "gb".
    bool letters = h.language.size() == 2 &&
                   std::all_of(h.language.begin(), h.language.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return letters ? ascii::toLower(h.language) : std::string(defaultLanguage().country);
}

void onHandshake(ClientSession& session, MsgNyx& body, ServerContext& context) {
    if (session.handshake()) {
        server_log::get("net")->warn("client {} sent a second handshake", session.number());
        return;
    }
    Handshake h = readHandshake(body);
    if (h.protocol != PROTOCOL_VERSION || h.game != GAME_NAME) {
        server_log::get("net")->warn("client {}: unsupported client (protocol {}, game '{}')", session.number(), h.protocol, h.game);
        session.close(1008, "unsupported client");
        return;
    }
    // An unserved language is no reason to refuse the client: the session keeps the language it
    // had.
    if (const LanguageInfo* language = findLanguage(h.language)) session.setLanguage(*language);
    server_log::get("net")->info("client {} connected: language '{}', version '{}'", session.number(), h.language, h.version);
    session.send(buildWelcome(context.roster.playerCount(), defaultLanguage().code, countryOf(h)));
    // Moved last, since the log line and the welcome above still read h.
    session.setHandshake(std::move(h));
}

void onPong(ClientSession& session, MsgNyx& body) {
    auto code = readPong(body);
    // An unexpected pong is logged and nothing more; the connection stays open.
    if (session.ping().onPong(code) != PingWatch::Answer::Expected)
        server_log::get("net")->warn("client {}: pong {} does not answer the last ping", session.number(), code);
}

}  // namespace

void registerSessionHandlers(Dispatcher& dispatcher, ServerContext& context) {
    // The lambda keeps a reference to context, which must outlive the registered handler.
    dispatcher.add(codes::HANDSHAKE, Needs::Nothing, [&](ClientSession& s, MsgNyx& b) { onHandshake(s, b, context); });
    dispatcher.add(codes::PONG, Needs::Nothing, [](ClientSession& s, MsgNyx& b) { onPong(s, b); });
    // The keep-alive only proves the client is there; hearing it is enough.
    dispatcher.add(codes::KEEP_ALIVE, Needs::Nothing, [](ClientSession&, MsgNyx&) {});
}
