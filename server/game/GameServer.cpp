/*
 * Carries each frame from its connection to a handler and sends the answers back. onFrame finds
 * the session in the roster, handleFrame checks and splits the frame, and handleMessage dispatches
 * the payload by its code; what handlers queue leaves when the roster is flushed at the end. Timed
 * calls for pings, idle clients and world steps work on the same roster. onFrame and tick add
 * their time to busy_, which reportLoad sends out and resets.
 */
#include "server/game/GameServer.h"

#include <vector>

#include "corvelle/reseau/MsgNyx.h"
#include "server/app/Log.h"
#include "server/app/Random.h"
#include "server/app/ServerOptions.h"
#include "server/handlers/Handlers.h"
#include "server/protocol/Codes.h"
#include "server/protocol/Framing.h"
#include "server/protocol/SessionReplies.h"

namespace {

// WebSocket close codes.
constexpr std::uint16_t CLOSE_UNSUPPORTED = 1003;
constexpr std::uint16_t CLOSE_POLICY = 1008;
constexpr std::uint16_t CLOSE_TOO_BIG = 1009;

constexpr std::int32_t LOAD_COLOUR = 0x7BBD40;
constexpr std::int32_t PLAYERS_COLOUR = 0xED67EA;

auto netLog() { return server_log::get("net"); }

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. context_
// takes the roster, throttle, profiles and worlds, so it must stay declared after them; every
// registration below receives it.
GameServer::GameServer(AccountStore& accounts, const PasswordVault& vault, WorkerThread& worker,
                       const ServerOptions& options, const WorldMap& map,
                       std::function<void(std::chrono::milliseconds)> scheduleShutdown)
    : profiles_(options.dataFile),
      worlds_(roster_, map, options.seed, options.bots),
      context_{roster_, accounts, vault, worker, loginThrottle_, profiles_, options, worlds_, std::move(scheduleShutdown)} {
    registerSessionHandlers(dispatcher_, context_);
    registerLanguageHandlers(dispatcher_, context_);
    registerAuthHandlers(dispatcher_, context_);
    registerChatHandlers(dispatcher_, context_);
    registerStatisticsHandlers(dispatcher_, context_);
    registerProfileHandlers(dispatcher_, context_);
    registerWorldHandlers(dispatcher_, context_);
}

void GameServer::onOpen(std::shared_ptr<Connection> connection) {
    auto& session = roster_.add(std::make_unique<ClientSession>(std::move(connection), ClientSession::Clock::now()));
    netLog()->debug("client {} opened", session.number());
}

void GameServer::onFrame(Connection& connection, std::span<const std::uint8_t> bytes, bool binary) {
    ClientSession* session = roster_.find(connection.id());
    if (!session || session->closing()) return;
    auto start = ClientSession::Clock::now();
    // Any frame counts as a sign of life, even one rejected below.
    session->heard(start);
    handleFrame(*session, bytes, binary);
    // One client's message can queue messages for others, so everybody is flushed, not just the
    // sender.
    roster_.flushAll();
    busy_ += ClientSession::Clock::now() - start;
    ++handled_;
}

void GameServer::onClose(Connection& connection) {
    if (ClientSession* session = roster_.find(connection.id())) {
        const Player* player = session->player();
        netLog()->info("client {} left{}{}", session->number(), player ? ": " : "", player ? player->fullName() : "");
        if (player) profiles_.forget(*player);
        worlds_.leave(*session);
        roster_.flushAll();
    }
    // Removal comes last: session and player point into what the roster owns and destroys here.
    roster_.remove(connection.id());
}

void GameServer::handleFrame(ClientSession& session, std::span<const std::uint8_t> bytes, bool binary) {
    if (!binary) {
        netLog()->warn("client {}: text frame", session.number());
        session.close(CLOSE_UNSUPPORTED, "binary frames only");
        return;
    }
    // A frame of exactly MAX_CLIENT_FRAME bytes passes; an oversized one is refused before it is
    // split.
    if (bytes.size() > MAX_CLIENT_FRAME) {
        netLog()->warn("client {}: frame of {} bytes", session.number(), bytes.size());
        session.close(CLOSE_TOO_BIG, "message too big");
        return;
    }
    FrameResult result = splitClientFrame(bytes);
    if (!result.ok) {
        netLog()->warn("client {}: malformed frame: {}", session.number(), result.error);
        session.close(CLOSE_POLICY, "malformed frame");
        return;
    }
    // A client that counts differently would repeat this on every frame: warn once.
    switch (session.acceptSequence(result.frame.sequence)) {
        case ClientSession::Sequence::Expected: break;
        case ClientSession::Sequence::FirstMismatch:
            netLog()->warn("client {}: unexpected sequence byte {}", session.number(), result.frame.sequence);
            break;
        case ClientSession::Sequence::Mismatch:
            netLog()->debug("client {}: unexpected sequence byte {}", session.number(), result.frame.sequence);
            break;
    }
    // An unexpected sequence byte is only logged; the message is handled all the same.
    handleMessage(session, result.frame.payload);
}

void GameServer::handleMessage(ClientSession& session, std::span<const std::uint8_t> payload) {
    MsgNyx message(std::vector<std::uint8_t>(payload.begin(), payload.end()));
    std::uint16_t code = message.l16();
    // Stored before dispatch, so the code is remembered even if the handler throws, and the log
    // below can name the message before the failing one.
    std::uint16_t previous = std::exchange(session.previousCode(), code);
    try {
        switch (dispatcher_.dispatch(code, session, message)) {
            case Dispatcher::Outcome::Handled:
            case Dispatcher::Outcome::Unhandled:
                return;
            case Dispatcher::Outcome::NotLoggedIn:
                // Unlike the two cases below, this one costs the client only the message, not the
                // connection.
                netLog()->warn("client {}: {} before login, dropped", session.number(), MsgNyx::libelleCode(code));
                return;
            case Dispatcher::Outcome::NoHandshake:
                netLog()->warn("client {}: {} before the handshake", session.number(), MsgNyx::libelleCode(code));
                session.close(CLOSE_POLICY, "handshake expected");
                return;
            case Dispatcher::Outcome::Unknown:
                netLog()->warn("client {}: unknown message {}", session.number(), MsgNyx::libelleCode(code));
                session.close(CLOSE_UNSUPPORTED, "unknown message " + MsgNyx::libelleCode(code));
                return;
        }
    } catch (const std::exception& e) {
        // The unread byte count shows how far the handler got. The exception ends here, so only
        // this client is closed.
        netLog()->warn("client {}: message {} (after {}) failed with {} bytes unread: {}", session.number(),
                       MsgNyx::libelleCode(code), MsgNyx::libelleCode(previous), message.restant(), e.what());
        session.close(CLOSE_POLICY, "malformed message");
    }
}

// A client that never answers is pinged twice and closed at the third interval: the first call
// sends, the second raises the missed count to 1 and sends again, the third reaches 2. Each new
// code replaces the awaited one, so a late answer to the older ping no longer matches unless the
// codes are equal.
void GameServer::pingAll() {
    roster_.forEach([](ClientSession& session) {
        if (session.closing()) return;
        if (session.ping().onInterval() == PingWatch::Tick::TimedOut) {
            netLog()->info("client {}: ping timeout", session.number());
            session.close(CLOSE_POLICY, "ping timeout");
            return;
        }
        std::int8_t code = server_random::signedByte();
        session.ping().sent(code);
        session.send(buildPing(code));
    });
    roster_.flushAll();
}

void GameServer::closeIdle() {
    auto now = ClientSession::Clock::now();
    roster_.forEach([&](ClientSession& session) {
        // Silence of exactly the timeout is still allowed. No flush follows because close()
        // flushes by itself.
        if (session.closing() || now - session.lastHeard() <= context_.options.idleTimeout) return;
        netLog()->info("client {}: idle timeout", session.number());
        session.close(CLOSE_POLICY, "idle timeout");
    });
}

void GameServer::tick() {
    auto start = ClientSession::Clock::now();
    worlds_.tick();
    roster_.flushAll();
    busy_ += ClientSession::Clock::now() - start;
}

void GameServer::reportLoad() {
    // Truncates to whole milliseconds: 12.9 ms is reported as 12.
    auto busyMs = std::chrono::duration_cast<std::chrono::milliseconds>(busy_).count();
    MsgNyx sample = buildServerStatistic({"boucle", "messages", LOAD_COLOUR, static_cast<std::int32_t>(busyMs),
                                          static_cast<std::int32_t>(handled_)});
    MsgNyx players = buildServerCurve({"joueurs", PLAYERS_COLOUR, roster_.playerCount()});
    roster_.forEachPlayer([&](ClientSession& session) {
        if (!session.statistics()) return;
        session.send(sample);
        session.send(players);
    });
    roster_.flushAll();
    // Reset even when nobody subscribed, so each report covers just the time since the previous
    // one.
    busy_ = {};
    handled_ = 0;
}

void GameServer::closeAll(std::uint16_t code, std::string_view reason) {
    // The notice goes to players only, while the loop closes every session; close() flushes first,
    // so the notice leaves before the close.
    roster_.broadcast(buildShutdownNotice(0));
    roster_.forEach([&](ClientSession& session) { session.close(code, reason); });
}
