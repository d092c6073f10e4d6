#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class EventLoop;

struct HttpResponse {
    int status = 0;                   // HTTP status, 0 when no answer arrived
    std::vector<std::uint8_t> body;   // empty whenever error is set
    std::string contentType;          // as sent, parameters included ("text/plain; charset=utf-8")
    std::string error;                // transport or size error text; empty when an answer arrived
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string text() const { return {body.begin(), body.end()}; }
};

// HTTP GET on the loop's thread (libcurl multi driven by the loop's sockets, no
// thread of ours). http and https only; certificates are verified against the system
// store; up to 5 redirects are followed. The completion runs on the loop thread,
// never inside get(), exactly once per request, also for failures.
// Destroy the client before the loop; it may be destroyed inside a completion.
class HttpClient {
public:
    struct Options {
        std::int64_t timeoutMs = 30000;    // whole transfer, redirects included; 0 = none
        std::size_t maxBytes = 64u << 20;  // a larger body fails with an error
        std::string userAgent = "BurrowlarkOdyssey";
        bool picture = false;  // the body is an image; policies may treat pictures apart
    };

    // Sees every request before any transfer: nullopt lets it go to the network,
    // a response answers it instead (a refusal, or content served in process).
    // Runs inside get(); its answer is still delivered later, like any other.
    // Each redirect's address is shown to it too: any answer then fails the request.
    using Interceptor = std::function<std::optional<HttpResponse>(const std::string& url, const Options& options)>;
    void setInterceptor(Interceptor interceptor);

    explicit HttpClient(EventLoop& loop);
    ~HttpClient();  // abandons pending requests without calling them back
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void get(const std::string& url, std::function<void(HttpResponse)> done);
    void get(const std::string& url, Options options, std::function<void(HttpResponse)> done);
    // The loop its answers come on.
    EventLoop& loop() const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared: socket completions hold it weakly
};

}  // namespace platform
