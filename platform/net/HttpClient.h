#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EventLoop;

struct HttpResponse {
    int status = 0;                   // HTTP status, 0 when no answer arrived
    std::vector<std::uint8_t> body;
    std::string contentType;
    std::string error;                // transport or size error text; empty when an answer arrived
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string text() const { return {body.begin(), body.end()}; }
};

// HTTP GET on the loop's thread (libcurl multi driven by the loop). The completion
// runs on the loop thread, exactly once per request, also for failures.
class HttpClient {
public:
    struct Options {
        std::int64_t timeoutMs = 30000;
        std::size_t maxBytes = 64u << 20;  // a larger body fails with an error
    };

    explicit HttpClient(EventLoop& loop);
    ~HttpClient();  // abandons pending requests without calling them back

    void get(const std::string& url, std::function<void(HttpResponse)> done);
    void get(const std::string& url, Options options, std::function<void(HttpResponse)> done);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
