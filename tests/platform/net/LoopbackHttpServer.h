#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// An HTTP/1.1 server on 127.0.0.1 and a free port, answering from a thread of its own:
//   /text        200 text/plain "hello, burrow"
//   /json        200 application/json
//   /bytes/N     200, N pattern bytes with a Content-Length
//   /chunked/N   200, N pattern bytes, chunked (no length known in advance)
//   /redirect    302 to /text
//   /loop        302 to itself
//   /slow        never answers
//   anything else: 404 text/plain "not found"
class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();

    std::string url(const std::string& path) const;  // http://127.0.0.1:<port><path>

    static std::vector<std::uint8_t> patternBytes(std::size_t count);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::test
