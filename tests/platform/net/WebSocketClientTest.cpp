/*
 * Drives WebSocketClient against loopback servers and checks what its callbacks report. The client
 * is built on the fixture's EventLoop, so a test starts an action, pumps the loop until a counter
 * in Events changes, and then asserts. settle() keeps the loop running a little longer, to catch a
 * callback that comes twice or after it should have stopped. Tests that need an established
 * connection begin with open(); those about failed or interrupted connections call connect
 * themselves.
 */
#include "platform/net/WebSocketClient.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackWebSocketServer.h"
#include "TestCertificate.h"
#include "platform/app/EventLoop.h"

namespace platform {
namespace {

using test::LoopbackWebSocketServer;
using Behaviour = LoopbackWebSocketServer::Behaviour;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Bytes wrap modulo 256: seed 1 gives 1, 14, 27, and index 20 gives 261 - 256 = 5. As 13 is odd,
// the pattern repeats only after 256 bytes, so a shifted or swapped frame doesn't compare equal by
// chance.
Bytes numbered(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    return bytes;
}

// Counts what a connection delivers.
struct Events {
    int opens = 0;
    std::vector<Bytes> messages;
    int closes = 0;
    int code = 0;
    std::string reason;

    // The lambdas capture this, so the Events object must stay where it is and outlive the
    // callbacks. Assigning a fresh value to it is fine, as the address stays the same.
    WebSocketClient::Handlers handlers()
    {
        return {[this] { ++opens; }, [this](Bytes m) { messages.push_back(std::move(m)); },
                [this](int c, std::string r) {
                    ++closes;
                    code = c;
                    reason = std::move(r);
                }};
    }
};

class WebSocketClientTest : public ::testing::Test {
protected:
    bool runUntil(const std::function<bool()>& done) { return loop.runUntil(done, 20000); }
    // The condition never holds, so the loop runs for the whole limit.
    void settle() { loop.runUntil([] { return false; }, 100); }  // room for anything wrongly late

    // Connects and waits for onOpen.
    void open(WebSocketClient& client, const std::string& url)
    {
        client.connect(url, events.handlers());
        // Waits for either outcome, so a connection that fails ends the wait at once and reports
        // its close code instead of using up the limit. A failed ASSERT returns from open() only,
        // not from the calling test.
        ASSERT_TRUE(runUntil([&] { return events.opens == 1 || events.closes > 0; }));
        ASSERT_EQ(events.opens, 1) << "closed with " << events.code;
        ASSERT_TRUE(client.isOpen());
    }

    // Both outlive the clients, which are locals of the test bodies, so a callback during a
    // client's destruction would still find a live Events.
    EventLoop loop;
    Events events;
};

TEST_F(WebSocketClientTest, EchoesBinaryFramesInOrder)
{
    LoopbackWebSocketServer server({});
    WebSocketClient client(loop, {.userAgent = "BurrowlarkTest/7"});
    open(client, server.url("/play?room=3"));
    // No wait is needed: onOpen has run, so the server has already received the upgrade request.
    EXPECT_EQ(server.lastTarget(), "/play?room=3");
    EXPECT_EQ(server.lastUserAgent(), "BurrowlarkTest/7");

    // Sizes around the frame header's length encodings, an empty frame, and a large one.
    const std::vector<Bytes> sent = {numbered(1, 1), numbered(0, 2), numbered(125, 3), numbered(126, 4),
                                     numbered(65536, 5), numbered(300000, 6)};
    // 125 is the largest length that fits the header's 7-bit field, 126 the first to need the
    // 16-bit form and 65536 the first to need the 64-bit one.
    for (const auto& m : sent) client.send(m);
    ASSERT_TRUE(runUntil([&] { return events.messages.size() == sent.size(); }));
    EXPECT_EQ(events.messages, sent);

    client.close(1000, "done");
    ASSERT_TRUE(runUntil([&] { return events.closes > 0; }));
    // Without the extra loop time, a second onClose arriving just after the first would go unseen.
    settle();
    EXPECT_EQ(events.closes, 1);
    EXPECT_EQ(events.code, 1000);
    EXPECT_FALSE(client.isOpen());
}

TEST_F(WebSocketClientTest, TextFramesArriveAsBytes)
{
    LoopbackWebSocketServer server({.greeting = "welcome"});
    WebSocketClient client(loop);
    open(client, server.url());
    // open() returns once onOpen has run, which may be before the greeting is delivered.
    ASSERT_TRUE(runUntil([&] { return !events.messages.empty(); }));
    EXPECT_EQ(events.messages.front(), bytesOf("welcome"));
}

TEST_F(WebSocketClientTest, ThePeersCloseCodeAndReasonReachOnClose)
{
    LoopbackWebSocketServer server(
        {.behaviour = Behaviour::CloseAfterFirstMessage, .closeCode = 4001, .closeReason = "kicked out"});
    WebSocketClient client(loop);
    open(client, server.url());
    client.send(bytesOf("hello"));
    ASSERT_TRUE(runUntil([&] { return events.closes > 0; }));
    settle();
    EXPECT_EQ(events.closes, 1);
    // 4001 is neither the server's default of 1000 nor the initial 0 in Events, so it can only
    // have come from the configured close.
    EXPECT_EQ(events.code, 4001);
    EXPECT_EQ(events.reason, "kicked out");
    EXPECT_FALSE(client.isOpen());
}

TEST_F(WebSocketClientTest, ConnectionsThatNeverOpenCloseAbnormallyOnce)
{
    LoopbackWebSocketServer plainServer({});
    test::SilentTcpServer silent;
    const std::string silentUrl = "ws://127.0.0.1:" + std::to_string(silent.port()) + "/";
    struct Case {
        const char* name;
        std::string url;
        bool closeAtOnce;
    };
    // None of these gets as far as onOpen or a close frame from the peer, hence one expected
    // result for all: a single onClose with 1006 and an empty reason.
    const Case cases[] = {
        {"connection refused", "ws://127.0.0.1:" + std::to_string(test::unusedPort()) + "/", false},
        {"not a WebSocket address", "http://127.0.0.1/", false},
        {"upgrade never answered", silentUrl, false},
        {"TLS to a plain server", "wss://127.0.0.1:" + std::to_string(plainServer.port()) + "/", false},
        {"closed before it opened", silentUrl, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events seen;
        // The silent server never answers, so only this timeout ends that case; a short one keeps
        // the test quick.
        WebSocketClient client(loop, {.connectTimeoutMs = 300});
        client.connect(c.url, seen.handlers());
        if (c.closeAtOnce) client.close();
        // Even a failure that can be known at once, like the http address or the early close, must
        // wait for the loop. A caller is thus never re-entered from connect() or close().
        EXPECT_EQ(seen.closes, 0) << "delivered inside the call";
        ASSERT_TRUE(runUntil([&] { return seen.closes > 0; }));
        settle();
        EXPECT_EQ(seen.opens, 0);
        EXPECT_EQ(seen.closes, 1);
        EXPECT_EQ(seen.code, 1006);
        EXPECT_EQ(seen.reason, "");
    }
}

TEST_F(WebSocketClientTest, APeerThatNeverAnswersTheCloseIsDropped)
{
    LoopbackWebSocketServer server({.behaviour = Behaviour::Silent});
    // The server never reads the close frame, so the handshake can't finish and the timeout ends
    // it. onClose then reports 1006 and no reason, not the 1000 and "bye" that were asked for.
    WebSocketClient client(loop, {.closeTimeoutMs = 300});
    open(client, server.url());
    client.close(1000, "bye");
    ASSERT_TRUE(runUntil([&] { return events.closes > 0; }));
    settle();
    EXPECT_EQ(events.closes, 1);
    EXPECT_EQ(events.code, 1006);
    EXPECT_EQ(events.reason, "");
}

TEST_F(WebSocketClientTest, AMessageOverTheLimitFailsTheConnection)
{
    LoopbackWebSocketServer server({});
    WebSocketClient client(loop, {.maxMessageBytes = 1000});
    open(client, server.url());
    // The limit is inclusive: 1000 bytes come back as a message, while 1001 bytes end the
    // connection with 1006 and are not delivered.
    client.send(numbered(1000, 1));
    client.send(numbered(1001, 2));
    ASSERT_TRUE(runUntil([&] { return events.closes > 0; }));
    ASSERT_EQ(events.messages.size(), 1u);
    EXPECT_EQ(events.messages[0].size(), 1000u);
    EXPECT_EQ(events.code, 1006);
}

TEST_F(WebSocketClientTest, TlsCertificatesAreVerified)
{
    test::TestCertificate local("DNS:localhost,IP:127.0.0.1");
    test::TestCertificate elsewhere("DNS:elsewhere.example");
    ASSERT_TRUE(local.ok()) << local.error();
    ASSERT_TRUE(elsewhere.ok()) << elsewhere.error();
    struct Case {
        const char* name;
        // A reference, so the certificate object, whose destructor deletes the files, has to
        // outlive the table.
        const test::TestCertificate& served;
        std::string trusted;
        std::string host;
        bool opens;
    };
    // Each refused case breaks one condition only. The third has a matching name but no trust
    // anchor; the fourth is trusted, but its name is not localhost. The certificate is
    // self-signed, so its own file serves as the anchor.
    const Case cases[] = {
        {"trusted, by host name", local, local.certFile(), "localhost", true},
        {"trusted, by address", local, local.certFile(), "127.0.0.1", true},
        {"not trusted", local, "", "localhost", false},
        {"trusted but for another name", elsewhere, elsewhere.certFile(), "localhost", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackWebSocketServer server({.certFile = c.served.certFile(), .keyFile = c.served.keyFile()});
        Events seen;
        WebSocketClient client(loop, {.extraCaFile = c.trusted});
        client.connect("wss://" + c.host + ":" + std::to_string(server.port()) + "/", seen.handlers());
        ASSERT_TRUE(runUntil([&] { return seen.opens > 0 || seen.closes > 0; }));
        EXPECT_EQ(seen.opens > 0, c.opens);
        if (!c.opens) {
            EXPECT_EQ(seen.code, 1006);
            continue;
        }
        client.send(bytesOf("secret"));
        ASSERT_TRUE(runUntil([&] { return !seen.messages.empty(); }));
        EXPECT_EQ(seen.messages[0], bytesOf("secret"));
        // Closing without arguments is expected to end as a normal close, 1000.
        client.close();
        ASSERT_TRUE(runUntil([&] { return seen.closes > 0; }));
        EXPECT_EQ(seen.code, 1000);
    }
}

TEST_F(WebSocketClientTest, DetachStopsEveryCallback)
{
    LoopbackWebSocketServer server({});
    WebSocketClient client(loop);
    open(client, server.url());
    client.detach();
    client.send(bytesOf("echoed but not delivered"));
    // Gives the echo time to come back while the connection is still up; the second settle() does
    // the same for the end of the close.
    settle();
    client.close();
    settle();
    EXPECT_TRUE(events.messages.empty());
    EXPECT_EQ(events.closes, 0);
}

TEST_F(WebSocketClientTest, DestroyingTheClientIsSafeAtAnyPoint)
{
    LoopbackWebSocketServer server({});
    test::SilentTcpServer silent;

    auto connecting = std::make_unique<WebSocketClient>(loop);
    connecting->connect("ws://127.0.0.1:" + std::to_string(silent.port()) + "/", events.handlers());
    // One turn of the loop between connect and reset, so the client goes away in the middle of an
    // attempt that the silent server never completes.
    loop.poll();
    connecting.reset();

    auto writing = std::make_unique<WebSocketClient>(loop);
    Events writingEvents;
    writing->connect(server.url(), writingEvents.handlers());
    ASSERT_TRUE(runUntil([&] { return writingEvents.opens == 1; }));
    // The loop gets no turn between these calls, so the client is destroyed right after being
    // handed a large message and a close.
    writing->send(numbered(500000, 1));
    writing->close();
    writing.reset();

    // Destroyed by its own callback, with more messages on the way.
    auto reentrant = std::make_unique<WebSocketClient>(loop);
    // Counts onClose too, so any callback after the first message, be it another echo or a close,
    // takes it past 1.
    int messages = 0;
    reentrant->connect(server.url(), {.onOpen = [&] {
                                          for (int i = 0; i < 3; ++i) reentrant->send(bytesOf("x"));
                                      },
                                      .onMessage = [&](Bytes) {
                                          // Counted before the reset, so the handler uses none of
                                          // its captures once its client is gone.
                                          ++messages;
                                          reentrant.reset();
                                      },
                                      .onClose = [&](int, std::string) { ++messages; }});
    ASSERT_TRUE(runUntil([&] { return messages > 0; }));
    settle();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(events.opens + events.closes, 0);
    EXPECT_EQ(writingEvents.closes, 0);
}

// The peer answers a close with the code it received, so onClose shows what went out.
TEST_F(WebSocketClientTest, CloseSendsTheCodeAskedForWhenAFrameMayCarryIt)
{
    // 1005 is reserved and must not appear in a frame; 1014 and 2999 are replaced by 1000 as well,
    // while 1013 and 4001 pass unchanged.
    const struct {
        int asked, sent;
    } cases[] = {{1000, 1000}, {1002, 1002}, {1013, 1013}, {4001, 4001}, {1005, 1000}, {1014, 1000}, {2999, 1000}};
    LoopbackWebSocketServer server({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // open() expects exactly one onOpen, so the shared counters start again each round. The
        // previous round's client is already destroyed by then.
        events = {};
        WebSocketClient client(loop);
        open(client, server.url());
        client.close(c.asked, "bye");
        ASSERT_TRUE(runUntil([&] { return events.closes > 0; }));
        EXPECT_EQ(events.code, c.sent);
    }
}

}  // namespace
}  // namespace platform
