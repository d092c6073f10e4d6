/*
 * Drives the HTTP client against servers on the loopback interface and checks bodies, size caps,
 * redirects, failures and lifetimes. Requests are started with get() and complete only while the
 * event loop runs, so the tests start them, pump the loop until a condition holds and then look at
 * what the callbacks stored. The servers answer from threads of their own, which is why the test
 * thread can block in the loop.
 */
#include "platform/net/HttpClient.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "LoopbackWebSocketServer.h"
#include "TestCertificate.h"
#include "platform/app/EventLoop.h"
#include "platform/net/JsonBody.h"

namespace platform {
namespace {

using test::LoopbackHttpServer;

class HttpClientTest : public ::testing::Test {
protected:
    // Runs the loop until the request completes; fails if it completes more than once.
    HttpResponse fetch(const std::string& url, HttpClient::Options options = {})
    {
        int calls = 0;
        HttpResponse result;
        client.get(url, options, [&](HttpResponse response) {
            ++calls;
            result = std::move(response);
        });
        // The 20 seconds are only an upper bound, since the loop returns as soon as the callback
        // has run. The callback captures locals of this function by reference, so it must not run
        // after the return.
        EXPECT_TRUE(loop.runUntil([&] { return calls > 0; }, 20000)) << url;
        loop.runUntil([] { return false; }, 20);  // room for a wrong second call
        EXPECT_EQ(calls, 1) << url;
        return result;
    }

    // Members are destroyed in reverse order: the client goes before the loop it was built on, and
    // the server goes last.
    LoopbackHttpServer server;
    EventLoop loop;
    HttpClient client{loop};
};

TEST_F(HttpClientTest, TextAndJsonBodies)
{
    const auto text = fetch(server.url("/text"));
    EXPECT_TRUE(text.ok()) << text.error;
    EXPECT_EQ(text.status, 200);
    EXPECT_EQ(text.contentType, "text/plain; charset=utf-8");
    EXPECT_EQ(text.text(), "hello, burrow");
    EXPECT_FALSE(jsonBody(text).has_value());

    const auto json = jsonBody(fetch(server.url("/json")));
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["name"], "burrow");
    EXPECT_EQ((*json)["size"], 3);
}

TEST_F(HttpClientTest, BinaryBodiesArriveWhole)
{
    constexpr std::size_t size = 3'000'000;  // many socket reads, more than one buffer
    for (const char* path : {"/bytes/", "/chunked/"}) {
        SCOPED_TRACE(path);
        const auto response = fetch(server.url(path + std::to_string(size)));
        ASSERT_TRUE(response.ok()) << response.error;
        // Compares every byte with the pattern the server generates, so lost, repeated or
        // reordered pieces show up as well as a wrong length.
        EXPECT_EQ(response.body, LoopbackHttpServer::patternBytes(size));
    }
}

TEST_F(HttpClientTest, NotFoundIsAnAnswerNotATransportError)
{
    const auto response = fetch(server.url("/missing"));
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.error.empty());
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.text(), "not found");
}

TEST_F(HttpClientTest, BodyLargerThanTheCapFails)
{
    HttpClient::Options options;
    // The cap is inclusive: 1000 bytes pass and 1001 fail.
    options.maxBytes = 1000;
    struct Case {
        const char* path;
        bool ok;
    };
    const Case cases[] = {
        {"/bytes/1000", true},      // exactly the cap
        {"/bytes/1001", false},     // length announced up front
        {"/chunked/1001", false},   // found out while receiving
        {"/chunked/500000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto response = fetch(server.url(c.path), options);
        EXPECT_EQ(response.ok(), c.ok) << response.error;
        if (c.ok) continue;
        EXPECT_NE(response.error.find("larger than 1000 bytes"), std::string::npos) << response.error;
        // A body over the cap is dropped whole, so callers do not get a truncated one.
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedButNotForever)
{
    const auto followed = fetch(server.url("/redirect"));
    EXPECT_TRUE(followed.ok()) << followed.error;
    EXPECT_EQ(followed.text(), "hello, burrow");

    // This address redirects to itself, so the request can end only because the client gives up.
    const auto endless = fetch(server.url("/loop"));
    EXPECT_FALSE(endless.ok());
    EXPECT_FALSE(endless.error.empty());
}

TEST_F(HttpClientTest, TransportFailuresReportAnErrorAndNoStatus)
{
    HttpClient::Options quick;
    // Keeps the time-out case short. It has to stay well below the 20 seconds fetch() waits, or
    // the wait would fail first.
    quick.timeoutMs = 300;
    struct Case {
        const char* name;
        std::string url;
    };
    const Case cases[] = {
        {"time-out", server.url("/slow")},
        {"connection refused", "http://127.0.0.1:" + std::to_string(test::unusedPort()) + "/"},
        {"malformed address", "http://[::1/"},
        {"other scheme", "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = fetch(c.url, quick);
        // Status 0 means that no HTTP answer came in, unlike a 404, which has a status and an
        // empty error.
        EXPECT_EQ(response.status, 0);
        EXPECT_FALSE(response.error.empty());
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused)
{
    // The certificate covers localhost, the host requested below, so the refusal is not about a
    // wrong name.
    test::TestCertificate certificate("DNS:localhost,IP:127.0.0.1");
    ASSERT_TRUE(certificate.ok()) << certificate.error();
    test::LoopbackWebSocketServer tlsServer({.certFile = certificate.certFile(), .keyFile = certificate.keyFile()});

    // The TLS handshake comes before any HTTP, so a WebSocket server will do as the peer.
    const auto response = fetch("https://localhost:" + std::to_string(tlsServer.port()) + "/");
    EXPECT_FALSE(response.ok());
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, CompletionNeverRunsInsideGet)
{
    int calls = 0;
    client.get("not a url", [&](HttpResponse) { ++calls; });
    // Even an address that cannot be requested is reported later, from the loop. Callers can thus
    // finish their own set-up after get() without being re-entered.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(loop.runUntil([&] { return calls == 1; }, 5000));
}

TEST_F(HttpClientTest, ConcurrentRequestsEachCompleteOnce)
{
    constexpr int count = 24;
    std::vector<int> calls(count, 0);
    std::vector<std::string> bodies(count);
    for (int i = 0; i < count; ++i) {
        const std::string path = i % 2 ? "/text" : "/bytes/" + std::to_string(10000 + i);
        // The index is captured by value because the callback runs after the loop variable has
        // moved on.
        client.get(server.url(path), [&, i](HttpResponse response) {
            ++calls[i];
            bodies[i] = response.ok() ? response.text() : response.error;
        });
    }
    // Waits until every counter is exactly 1. A request completed twice would no longer be
    // counted, and the wait would run out.
    ASSERT_TRUE(loop.runUntil([&] { return std::count(calls.begin(), calls.end(), 1) == count; }, 20000));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i], 1);
        // Even requests ask for 10000 + i bytes, a different length for each, so a body handed to
        // the wrong callback is noticed. A failed request stores its error text, which has the
        // wrong length too.
        EXPECT_EQ(bodies[i].size(), i % 2 ? std::string("hello, burrow").size() : 10000u + i);
    }
}

TEST(HttpClientLifetime, DestroyingTheClientAbandonsPendingRequests)
{
    LoopbackHttpServer server;
    EventLoop loop;
    int calls = 0;
    auto client = std::make_unique<HttpClient>(loop);
    // Both stay pending: a fast answer could legitimately complete during the poll.
    client->get(server.url("/slow"), [&](HttpResponse) { ++calls; });
    client->get(server.url("/slow"), [&](HttpResponse) { ++calls; });
    // Gives both requests a turn in the loop, so that they are under way when the client is
    // destroyed.
    loop.poll();
    client.reset();
    // Runs the loop on for 200 ms, so a callback that outlived the client would have time to show
    // up.
    loop.runUntil([] { return false; }, 200);
    EXPECT_EQ(calls, 0);
}

TEST(HttpClientLifetime, TheClientMayBeDestroyedInsideItsOwnCompletion)
{
    LoopbackHttpServer server;
    EventLoop loop;
    int slowCalls = 0;
    bool textDone = false;
    auto client = std::make_unique<HttpClient>(loop);
    client->get(server.url("/slow"), [&](HttpResponse) { ++slowCalls; });
    client->get(server.url("/text"), [&](HttpResponse response) {
        textDone = response.ok();
        // Destroys the client while it is still delivering this completion. The slow request is
        // pending at that moment and must be dropped without a callback.
        client.reset();
    });
    ASSERT_TRUE(loop.runUntil([&] { return textDone; }, 20000));
    loop.runUntil([] { return false; }, 200);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(slowCalls, 0);
}

}  // namespace
}  // namespace platform
