/*
 * Splits a WebSocket address into scheme, host, port and request target, and builds the Host
 * header from those parts. parse() settles the scheme first, because the default port depends on
 * it, then rejects unusable characters in the whole remainder before it cuts out the authority. A
 * result is returned only when every part passed.
 */
#include "platform/net/WebSocketUrl.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

// Only the characters of s are lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), s.begin(),
                      [](char p, char c) { return std::tolower(static_cast<unsigned char>(c)) == p; });
}

bool isHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Tests single characters, not the form of the address: "1:2" passes.
bool isIpv6Char(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

// Printable ASCII without space: what a request target may carry unescaped.
bool isTargetChar(char c) { return c > 0x20 && c < 0x7f; }

std::optional<std::uint16_t> parsePort(std::string_view s)
{
    unsigned value = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Requiring the parse to reach the end rejects "80x"; from_chars itself takes no sign or
    // leading space. Zero and 65536 are refused, while "080" gives 80.
    if (s.empty() || err != std::errc{} || end != s.data() + s.size() || value == 0 || value > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// Fills host and port from "host", "host:port", "[v6]" or "[v6]:port".
bool parseAuthority(std::string_view authority, WebSocketUrl& url)
{
    std::string_view host = authority;
    std::string_view port;
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // For "[::1]:8080" close is 4, so host is "::1" and rest is ":8080". The brackets are
        // needed because the address has colons of its own.
        host = authority.substr(1, close - 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return false;
            port = rest.substr(1);
            if (port.empty()) return false;
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), isIpv6Char)) return false;
    } else {
        // The first colon splits, so "a:1:2" leaves "1:2", which parsePort() refuses, and a bare
        // "::1" leaves an empty host.
        const auto colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return false;
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), isHostChar)) return false;
    }
    url.host = std::string(host);
    std::transform(url.host.begin(), url.host.end(), url.host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Empty here means that no port was named, since "host:" was refused above. url.secure must
    // already be set.
    if (port.empty()) {
        url.port = url.secure ? 443 : 80;
        return true;
    }
    const auto number = parsePort(port);
    if (!number) return false;
    url.port = *number;
    return true;
}

}  // namespace

std::string WebSocketUrl::hostHeader() const
{
    // Only an IPv6 host can contain a colon. Host "::1" with port 8443 gives "[::1]:8443"; on the
    // scheme's default port it gives "[::1]".
    const bool v6 = host.find(':') != std::string::npos;
    std::string out;
    if (v6) out += '[';
    out += host;
    if (v6) out += ']';
    if (port != (secure ? 443 : 80)) out.append(":").append(std::to_string(port));
    return out;
}

std::optional<WebSocketUrl> WebSocketUrl::parse(std::string_view text)
{
    WebSocketUrl url;
    if (startsWithNoCase(text, "wss://")) {
        url.secure = true;
        text.remove_prefix(6);
    } else if (startsWithNoCase(text, "ws://")) {
        text.remove_prefix(5);
    } else {
        return std::nullopt;
    }
    if (text.find('#') != std::string_view::npos) return std::nullopt;
    // Done before splitting, so no space or line break can reach the request line or the Host
    // header.
    if (!std::all_of(text.begin(), text.end(), isTargetChar)) return std::nullopt;

    const auto pathStart = text.find_first_of("/?");
    const std::string_view authority = text.substr(0, pathStart);
    // Only the authority is searched, so an '@' in the path or query is allowed.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    if (!parseAuthority(authority, url)) return std::nullopt;

    if (pathStart == std::string_view::npos) {
        url.target = "/";
    } else {
        url.target = std::string(text.substr(pathStart));
        if (url.target.front() == '?') url.target.insert(0, "/");
    }
    return url;
}

}  // namespace platform
