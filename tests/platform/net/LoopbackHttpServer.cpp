/*
 * Serves a small fixed set of HTTP paths to the network tests. The constructor binds a free
 * loopback port and hands the accept loop to the server's own thread. Each accepted socket gets a
 * Connection that reads one request, sends the answer built by respond() and closes. Connections
 * keep themselves alive through the handlers they have pending.
 */
#include "LoopbackHttpServer.h"

#include <charconv>
#include <string_view>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "IoThread.h"

namespace platform::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Response = http::response<http::string_body>;

// Reads the decimal number after the prefix, so "/bytes/1000" gives 1000. The target must start
// with the prefix. Without digits the result stays 0.
std::size_t countAfter(std::string_view target, std::string_view prefix)
{
    std::size_t n = 0;
    target.remove_prefix(prefix.size());
    std::from_chars(target.data(), target.data() + target.size(), n);
    return n;
}

Response respond(std::string_view target)
{
    Response response{http::status::ok, 11};
    // One request per connection: the client is told not to reuse it.
    response.keep_alive(false);
    auto body = [&](std::string_view type, std::string text) {
        response.set(http::field::content_type, type);
        response.body() = std::move(text);
    };
    if (target == "/text") {
        body("text/plain; charset=utf-8", "hello, burrow");
    } else if (target == "/json") {
        body("application/json", R"({"name":"burrow","size":3})");
    } else if (target.starts_with("/bytes/") || target.starts_with("/chunked/")) {
        const bool chunked = target.starts_with("/chunked/");
        const auto bytes = LoopbackHttpServer::patternBytes(countAfter(target, chunked ? "/chunked/" : "/bytes/"));
        body("application/octet-stream", std::string(bytes.begin(), bytes.end()));
        if (chunked) response.chunked(true);
    } else if (target == "/redirect" || target == "/loop") {
        response.result(http::status::found);
        response.set(http::field::location, target == "/loop" ? "/loop" : "/text");
    } else {
        response.result(http::status::not_found);
        body("text/plain", "not found");
    }
    // Has to come after the body is set, because the length header is computed from it. A redirect
    // gets a length of 0.
    response.prepare_payload();
    return response;
}

class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Held = std::vector<std::shared_ptr<Connection>>;

    Connection(tcp::socket socket, Held& held) : stream_(std::move(socket)), held_(held) {}

    void start()
    {
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](ErrorCode ec, std::size_t) {
            if (!ec) self->answer();
        });
    }

private:
    void answer()
    {
        if (request_.target() == "/slow") {
            // Without this reference the connection would be destroyed with the finished read
            // handler, and the client would see a close instead of silence.
            held_.push_back(shared_from_this());  // open and silent until the server stops
            return;
        }
        // Kept in a member because the asynchronous write refers to the message until it
        // completes.
        response_ = respond(request_.target());
        http::async_write(stream_, response_, [self = shared_from_this()](ErrorCode, std::size_t) {
            ErrorCode ignored;
            self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    Response response_;
    Held& held_;
};

}  // namespace

struct LoopbackHttpServer::Impl {
    IoThread thread;
    tcp::acceptor acceptor{thread.io()};
    std::uint16_t port = 0;
    Connection::Held held;  // server thread only

    void accept()
    {
        acceptor.async_accept([this](ErrorCode ec, tcp::socket socket) {
            // An accept error ends the loop, as no further accept is started.
            if (ec) return;
            std::make_shared<Connection>(std::move(socket), held)->start();
            accept();
        });
    }
};

LoopbackHttpServer::LoopbackHttpServer() : impl_(std::make_unique<Impl>())
{
    impl_->acceptor.open(tcp::v4());
    // Port 0 lets the system choose a free port, which is read back below.
    impl_->acceptor.bind({asio::ip::make_address("127.0.0.1"), 0});
    impl_->acceptor.listen();
    impl_->port = impl_->acceptor.local_endpoint().port();
    // Clients may connect from here on, since the socket already listens and the system queues
    // them. Accepting starts on the server thread, so handlers run only there.
    asio::post(impl_->thread.io(), [impl = impl_.get()] { impl->accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Joins the thread first, so no handler can touch the acceptor or the held connections while
    // they are being destroyed.
    impl_->thread.stop();
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

std::vector<std::uint8_t> LoopbackHttpServer::patternBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // The i / 251 term shifts the sequence. With i * 7 alone it would repeat every 256 bytes and
    // hide a misplaced block; with it, byte 0 is 0 and byte 256 is 1.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xff);
    return bytes;
}

}  // namespace platform::test
