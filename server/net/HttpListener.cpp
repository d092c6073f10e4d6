#include "server/net/HttpListener.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "server/app/Log.h"
#include "server/http/ContentTree.h"
#include "server/net/Loopback.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr auto REQUEST_TIMEOUT = std::chrono::seconds(30);
constexpr std::size_t REQUEST_BODY_LIMIT = 8 * 1024;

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
        parser_.emplace();
        parser_->body_limit(REQUEST_BODY_LIMIT);
        stream_.expires_after(REQUEST_TIMEOUT);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

private:
    void onRead(beast::error_code ec) {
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

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    const ContentTree& content_;
};

}  // namespace

struct HttpListener::Impl : std::enable_shared_from_this<HttpListener::Impl> {
    Impl(asio::io_context& io, std::uint16_t port, const ContentTree& content)
        : acceptor(openLoopbackAcceptor(io, port)), port(acceptor.local_endpoint().port()), content(content) {}

    void acceptNext() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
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
    impl_->acceptNext();
}

HttpListener::~HttpListener() { stop(); }

std::uint16_t HttpListener::port() const { return impl_->port; }

void HttpListener::stop() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
}
