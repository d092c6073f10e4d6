/*
 * Drives the server's websocket side from the handshake to the close: language choice, player
 * count, bad input, ping and idle timeouts, and shutdown on SIGTERM. Each test starts its own
 * ServerProcess and speaks to it through GameClient, where a handshake has to come before anything
 * else and greet before logIn. Where a client is dropped or a message ignored, a later request
 * that gets its answer often shows that the rest still works.
 */
#include <array>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "GameClient.h"
#include "server/protocol/Codes.h"
#include "support/ServerProcess.h"

namespace {

// One handshake language and what should come back: the country in the welcome, then the language
// and flag in the decision.
struct LanguageCase {
    std::string handshakeLanguage;
    std::string welcomeCountry;
    std::string decidedLanguage;
    std::string decidedFlag;
};

TEST(Connection, WelcomeThenLanguageDecisionFollowTheHandshakeLanguage) {
    ServerProcess server;
    const LanguageCase cases[] = {
        {"en", "en", "en", "gb"},
        {"fr", "fr", "fr", "fr"},
        {"us", "us", "us", "us"},  // the client's language for en-US
        {"GB", "gb", "en", "gb"},  // en-GB names its region
        {"de", "de", "en", "gb"},  // no translations: the default
        {"", "gb", "en", "gb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("handshake language '" + c.handshakeLanguage + "'");
        GameClient client(server.wsPort());
        client.send(request::handshake(c.handshakeLanguage));
        MsgNyx welcome = client.receive();
        ASSERT_EQ(welcome.code(), codes::WELCOME);
        // No client logs in during this test, so the player count stays 0. The fields below must
        // be read in wire order, as each read consumes one.
        EXPECT_EQ(welcome.l32s(), 0);
        EXPECT_EQ(welcome.lChaine(), "en");
        EXPECT_EQ(welcome.lChaine(), c.welcomeCountry);

        // Always asks for "en", so a decision of "fr" in the second case can only come from the
        // handshake language.
        client.send(request::language(codes::LANGUAGE_REQUEST, "en"));
        MsgNyx decision = client.receive();
        ASSERT_EQ(decision.code(), codes::LANGUAGE_DECISION);
        EXPECT_EQ(decision.lChaine(), c.decidedLanguage);
        EXPECT_EQ(decision.lChaine(), c.decidedFlag);
        EXPECT_FALSE(decision.lBool());
        EXPECT_FALSE(decision.lBool());
        EXPECT_EQ(decision.lChaine(), "Verdana");
    }
}

TEST(Connection, WelcomeCountsLoggedInPlayers) {
    ServerProcess server;
    GameClient first(server.wsPort());
    first.greet();
    ASSERT_FALSE(first.logIn("Souris", "").error);

    // Connects only after the first login is confirmed, and does not log in itself, so the count
    // is 1 rather than 2.
    GameClient second(server.wsPort());
    second.send(request::handshake());
    MsgNyx welcome = second.receiveCode(codes::WELCOME);
    EXPECT_EQ(welcome.l32s(), 1);
}

TEST(Connection, LanguageListAndChoice) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.greet("fr");

    client.send(request::empty(codes::LANGUAGE_LIST_REQUEST));
    MsgNyx list = client.receiveCode(codes::LANGUAGE_LIST);
    EXPECT_EQ(list.lChaine(), "fr");
    EXPECT_EQ(list.lChaine(), "fr");
    const std::array<std::array<std::string, 3>, 3> offered{{
        {"langue.en", "en", "gb"}, {"langue.us", "us", "us"}, {"langue.fr", "fr", "fr"}}};
    // Must hold before the loop, which reads three strings per entry and would otherwise run out
    // of step with the message.
    ASSERT_EQ(list.l16(), offered.size());
    for (const auto& entry : offered)
        for (const auto& field : entry) EXPECT_EQ(list.lChaine(), field);

    client.send(request::language(codes::LANGUAGE_CHOICE, "us"));
    MsgNyx chosen = client.receiveCode(codes::LANGUAGE_CHOSEN);
    EXPECT_EQ(chosen.lChaine(), "us");
    EXPECT_EQ(chosen.lChaine(), "us") << "the flag";
    client.send(request::language(codes::LANGUAGE_CHOICE, "en"));
    EXPECT_EQ(client.receiveCode(codes::LANGUAGE_CHOSEN).lChaine(), "en");
    client.send(request::language(codes::LANGUAGE_CHOICE, "xx"));
    EXPECT_EQ(client.receiveCode(codes::LANGUAGE_CHOSEN).lChaine(), "en") << "an unknown choice keeps the language";
}

// Builds a frame by hand: a one-byte length that counts the payload alone, the sequence byte, then
// the payload. Payload 80 12 with sequence 1 becomes 02 01 80 12. The cast keeps only the low
// eight bits, so it suits short payloads only.
std::vector<std::uint8_t> framed(std::vector<std::uint8_t> payload, std::uint8_t sequence) {
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(payload.size()), sequence};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// With binary false the bytes go out as a text frame. closeCode is the websocket status expected:
// 1008 for a policy violation, 1003 for data that cannot be accepted, 1009 for a message too big.
struct BadInput {
    std::string name;
    std::vector<std::uint8_t> frame;
    bool binary;
    std::uint16_t closeCode;
};

// Each offender is closed with a reason; a bystander keeps chatting.
TEST(Connection, MalformedInputClosesOnlyThatConnection) {
    ServerProcess server;
    GameClient bystander(server.wsPort());
    bystander.greet();
    ASSERT_FALSE(bystander.logIn("Bystander", "").error);

    // framed gives this a correct length of 6, so only the name's own length inside the body is
    // wrong.
    std::vector<std::uint8_t> truncatedLogin{0x1A, 0x08, 0x00, 0x09, 'a', 'b'};  // name claims 9 bytes
    const BadInput cases[] = {
        {"truncated body", framed(truncatedLogin, 1), true, 1008},
        {"length prefix larger than the frame", {0x09, 0x01, 0x1A, 0x1A}, true, 1008},
        {"length prefix smaller than the frame", {0x01, 0x01, 0x1A, 0x1A}, true, 1008},
        {"five-byte length prefix with no end", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true, 1008},
        {"unknown code", framed({0x80, 0x12}, 1), true, 1003},
        {"oversized frame", std::vector<std::uint8_t>(70000, 0x01), true, 1009},
        {"text frame", framed({0x1A, 0x1A}, 1), false, 1003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameClient offender(server.wsPort());
        // The handshake comes first because a connection that skips it is also closed with 1008,
        // which would hide the cause.
        offender.send(request::handshake());
        offender.receiveCode(codes::WELCOME);
        offender.sendRaw(c.frame, c.binary);
        auto closed = offender.waitClosed();
        EXPECT_EQ(closed.code, c.closeCode);
        EXPECT_FALSE(closed.reason.empty());

        bystander.send(request::text(codes::COMMAND, "who"));
        EXPECT_EQ(bystander.awaitNotice().text, "$commande.qui");
    }
}

TEST(Connection, MessagesBeforeTheHandshakeCloseTheConnection) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.send(request::login("Souris", ""));
    auto closed = client.waitClosed();
    EXPECT_EQ(closed.code, 1008);
    EXPECT_EQ(closed.reason, "handshake expected");
}

TEST(Connection, SequenceMismatchIsTolerated) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.send(request::handshake());
    client.receiveCode(codes::WELCOME);
    // Header sequence 57 is out of step with a client that has sent one message. The language
    // request after it shows that the connection still works.
    auto keepAlive = request::empty(codes::KEEP_ALIVE).recupMessageAvecEntete(57);
    client.sendRaw(keepAlive);
    client.send(request::language(codes::LANGUAGE_REQUEST, "en"));
    EXPECT_EQ(client.receiveCode(codes::LANGUAGE_DECISION).lChaine(), "en");
}

TEST(Connection, KnownButUnhandledCodesAreDroppedQuietly) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.greet();
    ASSERT_FALSE(client.logIn("Souris", "").error);
    auto parry = MsgNyx::nv(0x9003);
    parry.eBool(true).eBool(true);
    client.send(parry);
    // Its answer shows that the message before neither closed the connection nor stalled it.
    client.send(request::text(codes::COMMAND, "who"));
    EXPECT_EQ(client.awaitNotice().text, "$commande.qui");
}

TEST(Connection, PingIsAnsweredAndSilenceTimesOut) {
    ServerProcess server({"--ping-interval-ms", "250"});
    GameClient answering(server.wsPort());
    answering.greet();
    GameClient silent(server.wsPort());
    silent.greet();

    for (int i = 0; i < 4; ++i) {
        // The pong returns the value its ping carried; silent never sends one and so runs into the
        // timeout.
        MsgNyx ping = answering.receiveCode(codes::PING);
        answering.send(request::pong(ping.l8s()));
    }
    auto closed = silent.waitClosed();
    EXPECT_EQ(closed.reason, "ping timeout");
    EXPECT_FALSE(answering.closed());
}

TEST(Connection, IdleClientsAreClosedAndKeepAliveKeepsThemOpen) {
    ServerProcess server({"--idle-timeout-ms", "600"});
    GameClient talking(server.wsPort());
    talking.greet();
    GameClient idle(server.wsPort());
    idle.greet();

    // Three times the idle timeout, with a keep-alive about every 150 ms, well inside the 600 ms
    // allowed. Raising the sleep towards 600 ms would make talking look idle too.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
    while (std::chrono::steady_clock::now() < until) {
        talking.send(request::empty(codes::KEEP_ALIVE));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    EXPECT_EQ(idle.waitClosed().reason, "idle timeout");
    talking.send(request::language(codes::LANGUAGE_REQUEST, "en"));
    EXPECT_EQ(talking.receiveCode(codes::LANGUAGE_DECISION).lChaine(), "en");
}

TEST(Connection, TerminationTellsPlayersAndExitsCleanly) {
    ServerProcess server;
    GameClient client(server.wsPort());
    client.greet();
    ASSERT_FALSE(client.logIn("Souris", "").error);

    // The order matters: the notice reaches the player first, then the close with 1001, going
    // away, and finally the process exits with 0.
    server.signal(SIGTERM);
    EXPECT_EQ(client.receiveCode(codes::SHUTDOWN_NOTICE).l32s(), 0);
    auto closed = client.waitClosed();
    EXPECT_EQ(closed.code, 1001);
    EXPECT_FALSE(closed.reason.empty());
    EXPECT_EQ(server.waitExit(std::chrono::seconds(10)), 0);
}

}  // namespace
