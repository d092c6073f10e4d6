#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A ws:// or wss:// address split for connecting. The host keeps IPv6 brackets
// off ("::1"); target is the path with its query, "/" when the address has none.
struct WebSocketUrl {
    bool secure = false;
    std::string host;
    std::uint16_t port = 0;  // 80 or 443 when the address names none
    std::string target;

    // The Host header value: the port only when it is not the scheme's default.
    std::string hostHeader() const;

    // Nothing for another scheme, a fragment, user info, a bad port, or characters
    // that have no place in a request line or a Host header.
    static std::optional<WebSocketUrl> parse(std::string_view url);
};

}  // namespace platform
