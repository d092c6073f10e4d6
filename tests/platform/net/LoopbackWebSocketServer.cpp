/*
 * Provides the peers for the network tests: a WebSocket server, plain or over TLS, and a TCP
 * server that never speaks. A WebSocket session goes through the TLS handshake if there is one,
 * the HTTP upgrade and an optional greeting, and then echoes, closes or stays silent as
 * configured. Each server runs its handlers on one thread of its own. The configuration is fixed
 * before that thread starts accepting, and the recorded request details are guarded by a mutex
 * because tests read them from another thread.
 */
#include "LoopbackWebSocketServer.h"

#include <mutex>
#include <optional>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "IoThread.h"

namespace platform::test {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

tcp::endpoint loopbackAnyPort() { return {asio::ip::make_address("127.0.0.1"), 0}; }

}  // namespace

struct LoopbackWebSocketServer::Impl {
    Config config;
    IoThread thread;
    std::optional<ssl::context> tls;
    tcp::acceptor acceptor{thread.io()};
    std::uint16_t port = 0;
    mutable std::mutex mutex;
    std::string userAgent;
    std::string target;
    std::vector<std::shared_ptr<void>> sessions;  // kept for Silent peers; touched on the server thread only

    void record(const http::request<http::string_body>& request)
    {
        std::lock_guard lock(mutex);
        userAgent = std::string(request[http::field::user_agent]);
        target = std::string(request.target());
    }

    // Defined further down, because it needs the session template, which in turn needs this struct
    // complete.
    void accept();
};

namespace {

template <class Ws>
class ServerSession : public std::enable_shared_from_this<ServerSession<Ws>> {
public:
    // Builds the stream in place from whatever its layers need: a socket, or a socket and a TLS
    // context.
    template <class... Args>
    ServerSession(LoopbackWebSocketServer::Impl& server, Args&&... args)
        : server_(server), ws_(std::forward<Args>(args)...)
    {
    }

    void start()
    {
        // Chosen at compile time, because a plain TCP layer has no async_handshake and the other
        // branch would not compile for it.
        if constexpr (std::is_same_v<typename Ws::next_layer_type, beast::tcp_stream>) {
            readUpgrade();
        } else {
            ws_.next_layer().async_handshake(ssl::stream_base::server, [self = this->shared_from_this()](ErrorCode ec) {
                if (!ec) self->readUpgrade();
            });
        }
    }

private:
    using Behaviour = LoopbackWebSocketServer::Behaviour;

    void readUpgrade()
    {
        http::async_read(ws_.next_layer(), buffer_, request_, [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
            if (ec) return;
            // Recorded before the upgrade is accepted, so a client that sees its connection open
            // can already rely on the stored user agent and target.
            self->server_.record(self->request_);
            // The upgrade request has already been read, so it is passed in; otherwise the stream
            // would wait for another one.
            self->ws_.async_accept(self->request_, [self](ErrorCode ec) {
                if (!ec) self->greet();
            });
        });
    }

    void greet()
    {
        if (server_.config.greeting.empty()) return behave();
        ws_.text(true);
        // The buffer only points at the greeting, which lives in the server's configuration and is
        // not changed while sessions run.
        ws_.async_write(asio::buffer(server_.config.greeting), [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
            if (!ec) self->behave();
        });
    }

    void behave()
    {
        if (server_.config.behaviour == Behaviour::Silent) {
            // The stored reference keeps the socket open once the handlers are done. As nothing is
            // read any more, pings and close frames from the client go unanswered too.
            server_.sessions.push_back(this->shared_from_this());
            return;
        }
        read();
    }

    void read()
    {
        ws_.async_read(buffer_, [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
            // A close by the client also arrives here as an error. No new operation is started, so
            // the last reference goes and the session ends.
            if (ec) return;
            if (self->server_.config.behaviour == Behaviour::CloseAfterFirstMessage) return self->closeNow();
            self->echo();
        });
    }

    void echo()
    {
        // The reply has the same type as the message, text or binary.
        ws_.text(ws_.got_text());
        ws_.async_write(buffer_.data(), [self = this->shared_from_this()](ErrorCode ec, std::size_t) {
            if (ec) return;
            // The buffer may be emptied only after the write, which sends straight from it. Left
            // in place, the old bytes would precede the next message: after "a", a "b" would come
            // back as "ab".
            self->buffer_.consume(self->buffer_.size());
            self->read();
        });
    }

    void closeNow()
    {
        websocket::close_reason reason(static_cast<std::uint16_t>(server_.config.closeCode));
        reason.reason = server_.config.closeReason;
        // The handler does nothing but hold the session until the closing handshake is over.
        ws_.async_close(reason, [self = this->shared_from_this()](ErrorCode) {});
    }

    LoopbackWebSocketServer::Impl& server_;
    Ws ws_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
};

}  // namespace

void LoopbackWebSocketServer::Impl::accept()
{
    acceptor.async_accept([this](ErrorCode ec, tcp::socket socket) {
        if (ec) return;
        if (tls) {
            using Ws = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
            std::make_shared<ServerSession<Ws>>(*this, std::move(socket), *tls)->start();
        } else {
            using Ws = websocket::stream<beast::tcp_stream>;
            std::make_shared<ServerSession<Ws>>(*this, std::move(socket))->start();
        }
        accept();
    });
}

LoopbackWebSocketServer::LoopbackWebSocketServer(Config config) : impl_(std::make_unique<Impl>())
{
    impl_->config = std::move(config);
    // A certificate file switches the server to TLS. These calls throw if a file cannot be used,
    // so the constructor fails before a port is opened.
    if (!impl_->config.certFile.empty()) {
        impl_->tls.emplace(ssl::context::tls_server);
        impl_->tls->use_certificate_chain_file(impl_->config.certFile);
        impl_->tls->use_private_key_file(impl_->config.keyFile, ssl::context::pem);
    }
    impl_->acceptor.open(tcp::v4());
    impl_->acceptor.bind(loopbackAnyPort());
    impl_->acceptor.listen();
    impl_->port = impl_->acceptor.local_endpoint().port();
    // Posted last, when the configuration, TLS context and port are set, because sessions read
    // them without a lock.
    asio::post(impl_->thread.io(), [impl = impl_.get()] { impl->accept(); });
}

LoopbackWebSocketServer::~LoopbackWebSocketServer()
{
    // Stops and joins the thread before the members its handlers use are destroyed.
    impl_->thread.stop();
}

std::uint16_t LoopbackWebSocketServer::port() const { return impl_->port; }

std::string LoopbackWebSocketServer::url(const std::string& path) const
{
    const std::string host = impl_->tls ? "wss://localhost:" : "ws://127.0.0.1:";
    return host + std::to_string(impl_->port) + path;
}

std::string LoopbackWebSocketServer::lastUserAgent() const
{
    // Returns a copy made under the lock, since the server thread may replace the string when the
    // next client connects.
    std::lock_guard lock(impl_->mutex);
    return impl_->userAgent;
}

std::string LoopbackWebSocketServer::lastTarget() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->target;
}

struct SilentTcpServer::Impl {
    IoThread thread;
    tcp::acceptor acceptor{thread.io()};
    std::uint16_t port = 0;
    std::vector<tcp::socket> held;  // server thread only

    void accept()
    {
        acceptor.async_accept([this](ErrorCode ec, tcp::socket socket) {
            if (ec) return;
            // Keeps the connection open without reading or writing. If the socket were dropped
            // here, the client would see a close instead of a peer that never answers.
            held.push_back(std::move(socket));
            accept();
        });
    }
};

SilentTcpServer::SilentTcpServer() : impl_(std::make_unique<Impl>())
{
    impl_->acceptor.open(tcp::v4());
    impl_->acceptor.bind(loopbackAnyPort());
    impl_->acceptor.listen();
    impl_->port = impl_->acceptor.local_endpoint().port();
    asio::post(impl_->thread.io(), [impl = impl_.get()] { impl->accept(); });
}

SilentTcpServer::~SilentTcpServer()
{
    impl_->thread.stop();
}

std::uint16_t SilentTcpServer::port() const { return impl_->port; }

// Lets the system pick a free port and releases it on return. Nothing listens there afterwards, so
// a connection is refused as long as no one else takes the port.
std::uint16_t unusedPort()
{
    asio::io_context io;
    tcp::acceptor acceptor(io, loopbackAnyPort());
    return acceptor.local_endpoint().port();
}

}  // namespace platform::test
