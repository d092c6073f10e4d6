/*
 * Accepts connections, upgrades them to WebSockets and links them to the game through Connection
 * and ConnectionEvents. A session reads the HTTP request itself, checks it, accepts the upgrade
 * and reports onOpen, then passes messages to onFrame until a read fails, which leads to onClose.
 * Outgoing frames wait in a queue that writeNext empties one at a time, and a requested close
 * takes its turn after the last frame. Pending handlers share ownership of the session. Its flags
 * and queue have no locks, so calls must stay on the thread that runs the io_context.
 */
#include "server/net/WsListener.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "server/app/Log.h"
#include "server/net/Connection.h"
#include "server/net/Loopback.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Beast's own ceiling; the game refuses frames far smaller than this with a reason.
constexpr std::size_t HARD_MESSAGE_MAX = 256 * 1024;
constexpr auto UPGRADE_TIMEOUT = std::chrono::seconds(30);
// Also limits the upgrade's accept step, because Beast uses one handshake timeout for opening and
// closing.
constexpr auto CLOSE_TIMEOUT = std::chrono::seconds(10);
constexpr std::size_t MAX_CLOSE_REASON = 123;  // what a close frame can carry

// Cuts at a character boundary.
std::string closeReason(std::string_view reason) {
    if (reason.size() <= MAX_CLOSE_REASON) return std::string(reason);
    // If a two-byte character occupies bytes 122 and 123, byte 123 is a continuation byte, so the
    // cut moves back to 122 and drops the character whole.
    std::size_t end = MAX_CLOSE_REASON;
    while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) --end;
    return std::string(reason.substr(0, end));
}

class WsSession : public Connection, public std::enable_shared_from_this<WsSession> {
public:
    WsSession(tcp::socket socket, std::uint32_t id, ConnectionEvents& events)
        : ws_(std::move(socket)), id_(id), events_(events) {}

    // Reads the upgrade request as plain HTTP, so that its target can be checked before the
    // WebSocket is accepted.
    void start() {
        ws_.next_layer().expires_after(UPGRADE_TIMEOUT);
        http::async_read(ws_.next_layer(), buffer_, request_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
    }

    std::uint32_t id() const override { return id_; }

    // The frame is moved into the queue, which owns it until its write completes. Calling this
    // during a write is fine: the completion handler picks up the new frame.
    void send(std::vector<std::uint8_t> frame) override {
        if (closeRequested_ || finished_) return;
        queue_.push_back(std::move(frame));
        writeNext();
    }

    // The first call wins; a later one, with whatever code, does nothing.
    void close(std::uint16_t code, std::string_view reason) override {
        if (closeRequested_ || finished_) return;
        closeRequested_ = true;
        pendingClose_ = websocket::close_reason(static_cast<websocket::close_code>(code), closeReason(reason));
        writeNext();
    }

private:
    void onRequest(beast::error_code ec) {
        if (ec) return;
        // The query is ignored, so "/?v=1" is accepted as "/". Without a "?", find returns npos
        // and substr keeps the whole target.
        if (!websocket::is_upgrade(request_) || request_.target().substr(0, request_.target().find('?')) != "/") {
            refuseUpgrade();
            return;
        }
        // The TCP stream's own timer must be off before the WebSocket timeouts take over, or it
        // would cut the connection after 30 seconds.
        ws_.next_layer().expires_never();
        // No idle limit and no automatic pings: at this layer, a silent client stays connected.
        websocket::stream_base::timeout timeouts{CLOSE_TIMEOUT, websocket::stream_base::none(), false};
        ws_.set_option(timeouts);
        ws_.read_message_max(HARD_MESSAGE_MAX);
        ws_.binary(true);
        ws_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) { self->onAccept(ec); });
    }

    void refuseUpgrade() {
        // The handler captures the response too, since it must live until the write ends.
        auto response = std::make_shared<http::response<http::string_body>>(http::status::not_found, request_.version());
        response->set(http::field::content_type, "text/plain");
        response->body() = "the game endpoint is a WebSocket at /\n";
        response->prepare_payload();
        response->keep_alive(false);
        http::async_write(ws_.next_layer(), *response, [self = shared_from_this(), response](beast::error_code, std::size_t) {
            beast::error_code ignored;
            self->ws_.next_layer().socket().shutdown(tcp::socket::shutdown_send, ignored);
        });
    }

    void onAccept(beast::error_code ec) {
        if (ec) {
            server_log::get("net")->debug("WebSocket handshake failed: {}", ec.message());
            return;
        }
        opened_ = true;
        // Reported before the first read starts, so no frame can reach the game ahead of onOpen.
        events_.onOpen(shared_from_this());
        readNext();
    }

    void readNext() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ec) {
            if (ec != websocket::error::closed) server_log::get("net")->debug("client {}: {}", id_, ec.message());
            finish();
            return;
        }
        auto data = buffer_.cdata();
        // The span points into buffer_ and is valid only during this call, as the bytes are
        // consumed right after it. The game must copy what it wants to keep.
        events_.onFrame(*this, {static_cast<const std::uint8_t*>(data.data()), data.size()}, ws_.got_binary());
        buffer_.consume(buffer_.size());
        readNext();
    }

    // Beast allows one write at a time, so writing_ guards both frames and the close. Calls made
    // meanwhile return at once, and the completion handler continues with the queue.
    void writeNext() {
        if (writing_ || finished_) return;
        if (!queue_.empty()) {
            writing_ = true;
            // The write refers to the front element in place. Appending to a deque does not move
            // its elements, and the front is popped only on completion.
            ws_.async_write(asio::buffer(queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                self->writing_ = false;
                self->queue_.pop_front();
                if (!ec) self->writeNext();
            });
        } else if (pendingClose_) {
            writing_ = true;
            // Taking the reason out of pendingClose_ ensures the close is started once.
            auto reason = *std::exchange(pendingClose_, std::nullopt);
            ws_.async_close(reason, [self = shared_from_this()](beast::error_code) { self->writing_ = false; });
        }
    }

    // The read loop ends exactly once, whoever closed.
    void finish() {
        if (finished_) return;
        finished_ = true;
        // A session whose upgrade failed was never announced, so its end is not reported either.
        if (opened_) events_.onClose(*this);
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::deque<std::vector<std::uint8_t>> queue_;
    std::optional<websocket::close_reason> pendingClose_;
    std::uint32_t id_;
    ConnectionEvents& events_;
    bool writing_ = false;
    // Stays set after pendingClose_ is emptied, so sends remain blocked while the close is under
    // way.
    bool closeRequested_ = false;
    bool opened_ = false;
    bool finished_ = false;
};

}  // namespace

struct WsListener::Impl : std::enable_shared_from_this<WsListener::Impl> {
    Impl(asio::io_context& io, std::uint16_t port, ConnectionEvents& events)
        : acceptor(openLoopbackAcceptor(io, port)), port(acceptor.local_endpoint().port()), events(events) {}

    void acceptNext() {
        acceptor.async_accept([self = shared_from_this()](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !self->acceptor.is_open()) return;
            // Ids start at 1, and a socket uses one up even if its upgrade is later refused.
            if (!ec) std::make_shared<WsSession>(std::move(socket), ++self->lastId, self->events)->start();
            self->acceptNext();
        });
    }

    tcp::acceptor acceptor;
    std::uint16_t port;
    ConnectionEvents& events;
    std::uint32_t lastId = 0;
};

WsListener::WsListener(asio::io_context& io, std::uint16_t port, ConnectionEvents& events)
    : impl_(std::make_shared<Impl>(io, port, events)) {
    impl_->acceptNext();
}

WsListener::~WsListener() { stop(); }

std::uint16_t WsListener::port() const { return impl_->port; }

// Closing the acceptor cancels the pending accept and ends the loop. Open sessions are not closed
// here and keep using events, which must outlive them.
void WsListener::stop() {
    beast::error_code ignored;
    impl_->acceptor.close(ignored);
}
