#pragma once
#include <cstdint>
#include <memory>

namespace boost::asio {
class io_context;
}
class ContentTree;

// Serves the content tree over HTTP on 127.0.0.1 (GET and HEAD only).
// `content` must outlive the io_context's last run.
class HttpListener {
public:
    HttpListener(boost::asio::io_context& io, std::uint16_t port, const ContentTree& content);  // throws on bind failure
    ~HttpListener();
    std::uint16_t port() const;
    void stop();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};
