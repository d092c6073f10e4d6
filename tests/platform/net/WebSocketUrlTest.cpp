/*
 * Checks WebSocketUrl::parse with two tables: addresses that split into the parts a connection
 * needs, and addresses that must give no value.
 */
#include "platform/net/WebSocketUrl.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WebSocketUrl, SplitsUsableAddresses)
{
    struct Case {
        const char* url;
        bool secure;
        const char* host;
        std::uint16_t port;
        const char* target;
        const char* hostHeader;
    };
    // A missing port becomes 80 for ws and 443 for wss. The host header leaves out the scheme's
    // default port even when it was written, as in the :443 case, but keeps 4001. An IPv6 host
    // loses its brackets, while the header keeps them. A query without a path gets a slash in
    // front: ?token=a becomes /?token=a.
    const Case cases[] = {
        {"ws://example.org", false, "example.org", 80, "/", "example.org"},
        {"wss://example.org", true, "example.org", 443, "/", "example.org"},
        {"WSS://Example.ORG:443/game", true, "example.org", 443, "/game", "example.org"},
        {"ws://127.0.0.1:4001/", false, "127.0.0.1", 4001, "/", "127.0.0.1:4001"},
        {"ws://host:8080?token=a", false, "host", 8080, "/?token=a", "host:8080"},
        {"wss://[::1]:9000/a/b?c=d", true, "::1", 9000, "/a/b?c=d", "[::1]:9000"},
        {"ws://[::1]", false, "::1", 80, "/", "[::1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = WebSocketUrl::parse(c.url);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(url->secure, c.secure);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
        EXPECT_EQ(url->hostHeader(), c.hostHeader);
    }
}

TEST(WebSocketUrl, RejectsWhatCannotBeConnectedSafely)
{
    // 65536 is one past the largest port. A line break let into the target would begin a header
    // line of its own in the upgrade request.
    const char* cases[] = {
        "",
        "example.org",
        "http://example.org/",
        "ws://",
        "ws:///path",
        "ws://host:/",
        "ws://host:0/",
        "ws://host:65536/",
        "ws://host:12ab/",
        "ws://user:pass@host/",
        "ws://host/#fragment",
        "ws://host/a b",
        "ws://host/a\r\nX-Injected: 1",
        "ws://ho st/",
        "ws://[::1/",
        "ws://[::1]x/",
        "ws://[zz]/",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(WebSocketUrl::parse(text).has_value());
    }
}

}  // namespace
}  // namespace platform
