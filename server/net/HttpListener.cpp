/*
 * Runs an HTTP server on a Boost.Asio io_context: an accept loop starts one session per socket,
 * and a session repeats read, respond and write while keep-alive holds. A request over the size
 * limits leaves that loop for a refusal, followed by a short drain. A session is owned by the
 * completion handlers of its pending operation, so a path that starts no new operation ends it and
 * closes the socket. The parser, buffer and response are members because asynchronous calls use
 * them after the starting function has returned.
 */
#include "server/net/HttpListener.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/app/Log.h"
#include "server/http/ContentTree.h"
#include "server/http/RequestLimits.h"
#include "server/net/Loopback.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr auto REQUEST_TIMEOUT = std::chrono::seconds(30);
// After refusing a request, what of it is still read and dropped.
constexpr auto DRAIN_TIMEOUT = std::chrono::seconds(2);
constexpr std::size_t DRAIN_LIMIT = 1024 * 1024;

// Builds the whole response before anything is written. Version and keep-alive are copied from the
// request, and the latter decides in onRead whether the connection is read again.
http::response<http::string_body> respond(const http::request<http::string_body>& request, const ContentTree& content) {
    http::response<http::string_body> response;
    response.version(request.version());
    response.keep_alive(request.keep_alive());
    bool head = request.method() == http::verb::head;
    if (!head && request.method() != http::verb::get) {
        response.result(http::status::method_not_allowed);
        response.set(http::field::allow, "GET, HEAD");
        response.set(http::field::content_type, "text/plain");
        response.body() = "method not allowed\n";
        response.prepare_payload();
        return response;
    }
    ContentReply reply = content.get(std::string_view(request.target().data(), request.target().size()));
    response.result(reply.status);
    response.set(http::field::content_type, reply.contentType);
    response.set(http::field::cache_control, "no-cache");
    response.body() = std::move(reply.body);
    response.prepare_payload();
    if (head) {
        // HEAD announces the length a GET would have, so the size is taken before the body is
        // cleared.
        auto length = response.body().size();
        response.body().clear();
        response.content_length(length);
    }
    return response;
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, const ContentTree& content) : stream_(std::move(socket)), content_(content) {}

    void readNext() {
        // A parser serves one message, so each request gets a new one. The buffer is kept, since
        // it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(http_limits::HEADER);
        parser_->body_limit(http_limits::BODY);
        // Sets one deadline for waiting, reading and writing the answer; it is renewed only when
        // the next request is awaited.
        stream_.expires_after(REQUEST_TIMEOUT);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

private:
    void onRead(beast::error_code ec) {
        // Size refusals are sorted out first because they still get an answer; other read errors,
        // such as a timeout or the client closing, just end the session.
        if (auto status = refusalOf(ec)) {
            refuse(*status);
            return;
        }
        if (ec) {
            beast::error_code ignored;
            stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
            return;
        }
        const auto& request = parser_->get();
        response_ = respond(request, content_);
        server_log::get("http")->debug("{} {} {}", std::string(request.method_string()), std::string(request.target()),
                                       response_.result_int());
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec && self->response_.keep_alive()) self->readNext();
        });
    }

    // Gives the status for a request that passed a size limit, or nothing for any other outcome,
    // success included.
    std::optional<unsigned> refusalOf(beast::error_code ec) const {
        if (ec == http::error::body_limit) return 413;
        if (ec != http::error::header_limit) return std::nullopt;
        auto unread = buffer_.cdata();
        // A target already stored in the parser shows that the request line was consumed.
        return oversizeStatus(!parser_->get().target().empty(),
                              {static_cast<const char*>(unread.data()), unread.size()});
    }

    // The request is not read to its end, so the connection cannot carry another.
    void refuse(unsigned status) {
        server_log::get("http")->debug("refused with {}", status);
        // The 11 is Beast's notation for HTTP/1.1.
        response_ = {static_cast<http::status>(status), 11};
        response_.keep_alive(false);
        response_.set(http::field::content_type, "text/plain");
        response_.body() = std::string(http::obsolete_reason(response_.result())) + "\n";
        response_.prepare_payload();
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) self->drain();
        });
    }

    // Reads what the client still sends, for a while, before closing: a socket
    // closed with bytes unread resets the connection, and the client may lose
    // the answer.
    void drain() {
        beast::error_code ignored;
        // Closes the sending side alone: the client sees the end of the answer while its remaining
        // bytes can still be read.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        stream_.expires_after(DRAIN_TIMEOUT);
        buffer_.clear();
        drainNext(0);
    }

    // Carries the running total from read to read. 256 full reads of 4096 bytes make exactly
    // 1048576, which is not above the limit, so one more read is started. The deadline set in
    // drain covers the whole chain.
    void drainNext(std::size_t drained) {
        if (drained > DRAIN_LIMIT) return;
        // The bytes are never committed to the buffer, so the next read reuses the same space.
        stream_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this(), drained](beast::error_code ec, std::size_t n) {
                                    if (!ec) self->drainNext(drained + n);
                                });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    const ContentTree& content_;
};

}  // namespace

// Shared ownership lets a pending accept handler finish after the HttpListener itself is gone.
struct HttpListener::Impl : std::enable_shared_from_this<HttpListener::Impl> {
    // The port is read back from the acceptor, so asking for port 0 reports the one the system
    // chose.
    Impl(asio::io_context& io, std::uint16_t port, const ContentTree& content)
        : acceptor(openLoopbackAcceptor(io, port)), port(acceptor.local_endpoint().port()), content(content) {}

    void acceptNext() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
            // The is_open test covers an accept that had already succeeded when stop closed the
            // acceptor. Other errors fall through, and accepting goes on.
            if (ec == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            if (!ec) std::make_shared<HttpSession>(std::move(socket), self->content)->readNext();
            self->acceptNext();
        });
    }

    tcp::acceptor acceptor;
    std::uint16_t port;
    const ContentTree& content;
};

HttpListener::HttpListener(asio::io_context& io, std::uint16_t port, const ContentTree& content)
    : impl_(std::make_shared<Impl>(io, port, content)) {
    // Cannot move into Impl's constructor: shared_from_this needs the shared_ptr to exist first.
    impl_->acceptNext();
}

HttpListener::~HttpListener() { stop(); }

std::uint16_t HttpListener::port() const { return impl_->port; }

// Stops new connections; sessions already running continue. It may be called more than once, as
// the destructor calls it again.
void HttpListener::stop() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
}
