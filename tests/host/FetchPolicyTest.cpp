/*
 * Checks which addresses the game may fetch and what a refusal looks like to the caller. The
 * policy is first asked directly with a table of addresses, then placed in front of a real
 * HttpClient as its interceptor, where package files and data URLs are answered without the
 * network. The last cases cover the log of refusals and a redirect whose target is refused.
 * Requests are asynchronous, so those tests turn an EventLoop until the response has come.
 */
#include <gtest/gtest.h>

#include "host/FetchPolicy.h"
#include "host/HostFetch.h"
#include "host/package/PackageTable.h"
#include "platform/app/EventLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LoopbackHttpServer.h"
#include "support/LogCapture.h"

using host::FetchPolicy;
using Kind = host::FetchPolicy::Kind;

namespace {

const char* kPackage = "http://burrowlark-odyssey.localhost";

// Three sources on two origins. The paths do not narrow what is allowed: /x.png on the CDN passes
// although neither CDN source covers it.
FetchPolicy policy() {
    return FetchPolicy(kPackage, {"https://cdn.example.com/brlqor/", "https://cdn.example.com/ressources/",
                                  "http://127.0.0.1:4080/"});
}

}  // namespace

TEST(FetchPolicy, AllowsOnlyTheConfiguredSources) {
    const auto p = policy();
    struct Case {
        const char* url;
        Kind kind;
        bool allowed;
    };
    // Scheme, host and port must match, with 443 implied for https. Text before an @ or inside a
    // query does not count as the host. The kind matters too: an https subdomain of the CDN is
    // open to a Request but not to a Picture, data: is open to a Picture but not to a Request, and
    // a WebSocket may go to hosts outside the list as long as the scheme is ws or wss.
    const Case cases[] = {
        {"http://burrowlark-odyssey.localhost/pad.png", Kind::Picture, true},
        {"http://burrowlark-odyssey.localhost/configQOR.json?d=1", Kind::Request, true},
        {"https://cdn.example.com/brlqor/a.png?v=1.2.1", Kind::Picture, true},
        {"HTTPS://CDN.example.com:443/x.png", Kind::Picture, true},
        {"https://cdn.example.com:8443/x.png", Kind::Picture, false},
        {"http://cdn.example.com/x.png", Kind::Picture, false},
        {"https://img.cdn.example.com/x.png", Kind::Picture, false},
        {"https://evil.example.org/x.png", Kind::Picture, false},
        {"https://cdn.example.com@evil.example.org/x.png", Kind::Picture, false},
        {"https://evil.example.org/?u=https://cdn.example.com/", Kind::Request, false},
        {"data:image/png;base64,iVBORw0KGgo=", Kind::Picture, true},
        {"data:application/json,{}", Kind::Request, false},
        {"http://127.0.0.1:4080/fr/brlqor.json", Kind::Request, true},
        {"http://127.0.0.1:4081/fr/brlqor.json", Kind::Request, false},
        {"https://api.cdn.example.com/data", Kind::Request, true},
        {"https://xcdn.example.com/data", Kind::Request, false},
        {"http://api.cdn.example.com/data", Kind::Request, false},
        {"file:///etc/passwd", Kind::Request, false},
        {"not a url", Kind::Request, false},
        {"ws://anywhere.example.net:4001/", Kind::WebSocket, true},
        {"wss://game.example.net/", Kind::WebSocket, true},
        {"https://game.example.net/", Kind::WebSocket, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(p.allows(c.url, c.kind), c.allowed);
    }
}

TEST(FetchPolicy, TheInterceptorServesThePackageAndFailsRefusalsLikeTheNetwork) {
    platform::EventLoop loop;
    platform::HttpClient http(loop);
    auto p = policy();
    http.setInterceptor(host::makeFetchInterceptor(p, host::package::PackageTable::builtIn()));

    struct Result {
        bool done = false;
        platform::HttpResponse response;
    };
    // Fetches one address and returns its response. The callback must not run inside http.get(),
    // which the check before the loop is turned makes sure of.
    auto get = [&](const std::string& url, bool picture) {
        Result r;
        platform::HttpClient::Options options;
        options.picture = picture;
        http.get(url, options, [&](platform::HttpResponse response) {
            r.done = true;
            r.response = std::move(response);
        });
        EXPECT_FALSE(r.done);
        loop.runUntil([&] { return r.done; }, 2000);
        return r;
    };

    // The query must not keep the package file from being found.
    auto config = get(std::string(kPackage) + "/configQOR.json?d=12", false);
    ASSERT_TRUE(config.response.ok()) << config.response.error;
    EXPECT_EQ(config.response.contentType, "application/json");
    EXPECT_NE(config.response.text().find("\"version\""), std::string::npos);

    // %2e%2e is an encoded "..", a path that climbs out of the package. It must fail with status
    // 0, as an unreachable server does, and not with an HTTP status.
    auto climb = get(std::string(kPackage) + "/%2e%2e/x", false);
    EXPECT_FALSE(climb.response.ok());
    EXPECT_EQ(climb.response.status, 0);

    auto refused = get("https://img.cdn.example.com/x.png", true);
    EXPECT_EQ(refused.response.status, 0);
    EXPECT_EQ(refused.response.error, "refused by the fetch policy");

    // The body travels in the address itself: aGk= is base64 for "hi".
    auto inlined = get("data:image/png;base64,aGk=", true);
    ASSERT_TRUE(inlined.response.ok()) << inlined.response.error;
    EXPECT_EQ(inlined.response.text(), "hi");
    EXPECT_EQ(inlined.response.contentType, "image/png");
}

TEST(FetchPolicy, DataUrls) {
    struct Case {
        const char* url;
        std::optional<std::string> body;
    };
    // Without ;base64 the body is percent-decoded. With it, padding is required: aGVsbA== gives
    // "hell" while aGVsbA is refused, as are characters outside the alphabet and an address with
    // no comma.
    const Case cases[] = {
        {"data:,a%20b", "a b"},
        {"data:image/png;base64,aGVsbG8=", "hello"},
        {"data:image/png;base64,aGVsbA==", "hell"},
        {"data:image/png;base64,aGVsbA", std::nullopt},
        {"data:image/png;base64,@@@@", std::nullopt},
        {"data:image/png;base64", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto r = host::decodeDataUrl(c.url);
        // Stops the test on a mismatch, so the expected body can be read below whenever r holds
        // one.
        ASSERT_EQ(r.has_value(), c.body.has_value());
        if (r) {
            EXPECT_EQ(r->text(), *c.body);
        }
    }
}

TEST(FetchPolicy, LogsEachRefusedAddressOnceWithoutItsQuery) {
    LogCapture log;
    auto p = policy();
    // check() decides as allows() does but also logs. Three refusals of a.png make one line and
    // b.png makes the second; the allowed address adds none.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.check("https://evil.example.org/a.png?token=secret", Kind::Picture));
    EXPECT_FALSE(p.check("https://evil.example.org/b.png", Kind::Picture));
    EXPECT_TRUE(p.check("https://cdn.example.com/a.png", Kind::Picture));

    const std::string text = log.text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_NE(text.find("https://evil.example.org/a.png"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

TEST(FetchPolicy, ARedirectToARefusedAddressFails) {
    platform::test::LoopbackHttpServer server;
    platform::EventLoop loop;
    platform::HttpClient http(loop);
    std::vector<std::string> seen;
    // Returning nothing lets the request go on to the server; returning a response ends it there.
    // It lets /redirect through and refuses /text, the address the redirect leads to.
    http.setInterceptor([&](const std::string& url, const platform::HttpClient::Options&)
                            -> std::optional<platform::HttpResponse> {
        seen.push_back(url);
        if (url.find("/text") == std::string::npos) return std::nullopt;
        platform::HttpResponse refusal;
        refusal.error = "refused by the fetch policy";
        return refusal;
    });
    std::optional<platform::HttpResponse> answer;
    http.get(server.url("/redirect"), [&](platform::HttpResponse r) { answer = std::move(r); });
    loop.runUntil([&] { return answer.has_value(); }, 5000);
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok());
    EXPECT_TRUE(answer->body.empty());
    EXPECT_EQ(answer->error, "redirect to " + server.url("/text") + " refused: refused by the fetch policy");
    // The interceptor is asked again for the redirect's target, and once for each address.
    EXPECT_EQ(seen, (std::vector<std::string>{server.url("/redirect"), server.url("/text")}));
}
