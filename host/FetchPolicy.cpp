/*
 * Decides by origin whether an address may be fetched. originOf() reduces a URL to scheme, host
 * and port, and the constructor does this once for the package and content addresses. allows()
 * then compares a requested URL's origin with those according to its kind, and check() adds the
 * log of refusals. An address that cannot be read becomes an origin with an empty scheme, which
 * allows() refuses.
 */
#include "host/FetchPolicy.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <spdlog/spdlog.h>

namespace host {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

int defaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    return 0;
}

std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    for (std::size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(url[i])) && !std::strchr("+-.", url[i])) return "";
    return lower(url.substr(0, colon));
}

// Five digits at most keep stoi from overflowing: "99999" is converted, then refused by the range
// test.
bool parsePort(const std::string& text, int& port) {
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), ::isdigit)) return false;
    port = std::stoi(text);
    return port > 0 && port < 65536;
}

}  // namespace

FetchPolicy::Origin FetchPolicy::originOf(const std::string& url) {
    const std::string scheme = schemeOf(url);
    if (scheme.empty() || url.compare(scheme.size(), 3, "://") != 0) return {};
    const std::size_t start = scheme.size() + 3;
    std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
    // The last '@' ends the user info, so "a@b@host" gives "host".
    authority = authority.substr(authority.rfind('@') == std::string::npos ? 0 : authority.rfind('@') + 1);
    // An IPv6 literal keeps its brackets; the port follows the last ']'.
    const std::size_t bracket = authority.rfind(']');
    // Searching from the bracket skips the colons inside the literal: in "[::1]:8080" the bracket
    // is at 4, the colon found at 5, and the port is 8080.
    const std::size_t colon = authority.find(':', bracket == std::string::npos ? 0 : bracket);
    Origin o{scheme, lower(authority.substr(0, colon)), defaultPort(scheme)};
    if (colon != std::string::npos && !parsePort(authority.substr(colon + 1), o.port)) return {};
    if (o.host.empty()) return {};
    return o;
}

FetchPolicy::FetchPolicy(std::string packageOrigin, const std::vector<std::string>& contentBaseUrls)
    : packageOrigin_(std::move(packageOrigin)), package_(originOf(packageOrigin_)) {
    // Unreadable base URLs are skipped, and two bases that differ only in path count as one
    // origin.
    for (const auto& url : contentBaseUrls)
        if (auto o = originOf(url); !o.scheme.empty() && std::find(content_.begin(), content_.end(), o) == content_.end())
            content_.push_back(std::move(o));
}

bool FetchPolicy::isContent(const Origin& o) const {
    return std::find(content_.begin(), content_.end(), o) != content_.end();
}

bool FetchPolicy::isContentSubdomain(const Origin& o) const {
    if (o.scheme != "https" || o.port != 443) return false;
    return std::any_of(content_.begin(), content_.end(), [&](const Origin& c) {
        // The leading dot makes the match stop at a label boundary: for "example.org",
        // "a.example.org" passes but "badexample.org" does not.
        const std::string suffix = "." + c.host;
        return o.host.size() > suffix.size() && o.host.compare(o.host.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

bool FetchPolicy::allows(const std::string& url, Kind kind) const {
    const std::string scheme = schemeOf(url);
    if (kind == Kind::WebSocket) return (scheme == "ws" || scheme == "wss") && !originOf(url).scheme.empty();
    // This must come before originOf(), which returns an empty origin for a data: URL because it
    // has no "://".
    if (kind == Kind::Picture && scheme == "data") return true;
    const Origin o = originOf(url);
    if (o.scheme.empty()) return false;
    if (o == package_ || isContent(o)) return true;
    return kind == Kind::Request && isContentSubdomain(o);
}

bool FetchPolicy::check(const std::string& url, Kind kind) {
    if (allows(url, kind)) return true;
    // Query strings may carry tokens; data: URLs may be huge. Log the address only.
    const std::string shown = url.substr(0, std::min(url.find_first_of("?#,"), std::size_t{200}));
    // The lock covers only refused_; allows() reads members that are set in the constructor.
    // Addresses differing only in their query share one log line.
    std::lock_guard hold(refusedMutex_);
    if (refused_.insert(shown).second) spdlog::warn("[fetch] refused by the fetch policy: {}", shown);
    return false;
}

}  // namespace host
