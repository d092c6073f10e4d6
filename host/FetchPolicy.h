#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace host {

// Where the client may fetch from. Pictures: the package, the content servers'
// origins and data: URLs. Other HTTP requests: the package, the content servers'
// origins and https sub-domains of their hosts. WebSockets: any ws: or wss: address.
// The content servers are the origins of the content, resource and web base URLs.
class FetchPolicy {
public:
    enum class Kind { Picture, Request, WebSocket };

    FetchPolicy(std::string packageOrigin, const std::vector<std::string>& contentBaseUrls);

    bool allows(const std::string& url, Kind kind) const;
    // allows(), logging each refused address once.
    bool check(const std::string& url, Kind kind);

    const std::string& packageOrigin() const { return packageOrigin_; }

    struct Origin {
        std::string scheme, host;
        int port = 0;
        bool operator==(const Origin&) const = default;
    };
    // Lower-case scheme and host, the scheme's default port made explicit; an
    // empty scheme when url has no scheme://host form. User info is dropped.
    static Origin originOf(const std::string& url);

private:
    bool isContent(const Origin& o) const;
    bool isContentSubdomain(const Origin& o) const;

    std::string packageOrigin_;
    Origin package_;
    std::vector<Origin> content_;
    std::mutex refusedMutex_;
    std::set<std::string> refused_;
};

}  // namespace host
