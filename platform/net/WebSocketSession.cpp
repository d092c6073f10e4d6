/*
 * Runs one WebSocket connection as a chain of asynchronous steps: resolve, connect, TLS handshake
 * for wss, upgrade, then a read loop beside a write queue. Each completion checks state_ first,
 * because a time-out, close() or abort() may have ended the connection while the operation was
 * pending. Endings go through dropSocket(), which makes the state final, and deliverClose(), which
 * hands out the close callback at most once. One timer serves first the connect deadline and then
 * the close deadline. openWebSocketConnection() chooses the plain or TLS session and starts it.
 */
#include "platform/net/WebSocketSession.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <exception>
#include <iterator>
#include <utility>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <spdlog/spdlog.h>

#include "platform/net/WebSocketUrl.h"

namespace platform {
namespace {


namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using Handlers = WebSocketClient::Handlers;
using Options = WebSocketClient::Options;

constexpr int kNoStatus = 1005;
constexpr int kAbnormal = 1006;
constexpr std::size_t kMaxReasonBytes = 123;  // a close frame's payload is at most 125 bytes

// Runs a user callback and skips an empty one. Exceptions stop here; otherwise they would leave
// through the completion handler into whoever runs the io_context.
template <class Fn, class... Args>
void callSafely(const Fn& fn, Args&&... args)
{
    if (!fn) return;
    try {
        fn(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        spdlog::error("[net] uncaught exception in a WebSocket callback: {}", e.what());
    } catch (...) {
        spdlog::error("[net] uncaught exception in a WebSocket callback");
    }
}

bool isIpAddress(const std::string& host)
{
    ErrorCode ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

// Close reasons are UTF-8: never cut inside a character.
std::string truncateUtf8(std::string text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte cut off. While it is a continuation byte (10xxxxxx) the cut
    // moves left to that character's first byte. With a limit of 123 and a three-byte character in
    // bytes 122 to 124, end goes from 123 to 122 and the whole character is dropped.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// The codes an endpoint may put in a close frame; 1004 to 1006, 1014 and 1015
// are reserved and never travel.
bool sendableCloseCode(int code)
{
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1013) || (code >= 3000 && code <= 4999);
}

websocket::close_reason closeReasonOf(int code, const std::string& reason)
{
    if (!sendableCloseCode(code)) {
        spdlog::warn("[net] WebSocket close code {} is reserved; sending 1000", code);
        code = 1000;
    }
    websocket::close_reason out(static_cast<std::uint16_t>(code));
    out.reason = truncateUtf8(reason, kMaxReasonBytes);
    return out;
}

// Header values must not carry line breaks.
std::string headerSafe(std::string value)
{
    std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    return value;
}

// One connection over plain TCP or TLS. Pending operations hold it through
// shared_from_this, so completions that arrive after the client is gone find it
// closed and do nothing.
template <bool Tls>
class Session final : public WebSocketConnection, public std::enable_shared_from_this<Session<Tls>> {
public:
    using NextLayer = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    Session(asio::io_context& io, const Options& options, std::shared_ptr<Handlers> handlers,
            std::shared_ptr<ssl::context> tls)
        : io_(io), options_(options), tls_(std::move(tls)), resolver_(io), ws_(makeStream(io, tls_.get())), timer_(io)
    {
        handlers_ = std::move(handlers);
    }

    void start(const WebSocketUrl& url) override
    {
        url_ = url;
        // The name used in the logs stops before the query string. A target without '?' is kept
        // whole, since find() then returns npos.
        name_ = std::string(Tls ? "wss://" : "ws://") + url.hostHeader() + url.target.substr(0, url.target.find('?'));
        spdlog::info("[net] WebSocket connecting to {}", name_);
        state_ = State::Connecting;
        if (options_.connectTimeoutMs > 0) {
            armTimer(options_.connectTimeoutMs, [](Session& self) {
                // An expiry may already be queued when the upgrade succeeds, and cancelling the
                // timer no longer stops it then, so the state is checked again here.
                if (self.state_ != State::Connecting) return;
                spdlog::warn("[net] WebSocket {}: no connection after {} ms", self.name_, self.options_.connectTimeoutMs);
                self.finish(kAbnormal, "");
            });
        }
        resolver_.async_resolve(url.host, std::to_string(url.port),
                                [self = this->shared_from_this()](const ErrorCode& ec, tcp::resolver::results_type results) {
                                    self->onResolved(ec, std::move(results));
                                });
    }

    void send(std::vector<std::uint8_t> bytes) override
    {
        if (state_ != State::Open) {
            spdlog::debug("[net] WebSocket {}: frame dropped, connection not open", name_);
            return;
        }
        // The stream allows one write at a time, so further frames wait in the queue and
        // onWritten() sends them in order.
        outbox_.push_back(std::move(bytes));
        if (!writing_) writeNext();
    }

    // Before the connection is open there is no close handshake to run, so it fails with 1006
    // through failSoon(). Once open, the reason is stored and the close frame follows the frames
    // already queued. A second call finds the state no longer Open and is ignored, so the first
    // code and reason stand.
    void close(int code, const std::string& reason) override
    {
        if (state_ == State::Idle || state_ == State::Connecting) {
            spdlog::info("[net] WebSocket {}: closed before it opened", name_);
            failSoon();
            return;
        }
        if (state_ != State::Open) return;
        closeReason_ = closeReasonOf(code, reason);
        closeWanted_ = true;
        // The deadline starts now, not when the close frame goes out, so the time spent sending
        // queued frames counts towards it.
        startClosing();
        if (!writing_) writeNext();  // sends the close frame once the queue is out
    }

    // Ends the connection at once but posts the callback, so that onClose does not run inside the
    // caller's connect() or close(). The handlers stay in place until the posted call runs; an
    // abort() before then removes them and nothing is delivered.
    void failSoon() override
    {
        if (state_ == State::Closed) return;
        dropSocket();
        asio::post(io_, [self = this->shared_from_this()] { self->deliverClose(kAbnormal, ""); });
    }

    // Ends the connection silently. Pending operations still complete afterwards, but they find
    // the state Closed and no handlers.
    void abort() override
    {
        handlers_.reset();
        dropSocket();
    }

    bool isOpen() const override { return state_ == State::Open; }

private:
    // The state moves forward through this list and may skip steps, for example from Idle or
    // Connecting straight to Closed. Closed is final: a new connection needs a new session.
    enum class State { Idle, Connecting, Open, Closing, Closed };

    static websocket::stream<NextLayer> makeStream(asio::io_context& io, ssl::context* tls)
    {
        if constexpr (Tls)
            return websocket::stream<NextLayer>(io, *tls);
        else
            return websocket::stream<NextLayer>(io);
    }

    template <class OnExpiry>
    void armTimer(std::int64_t ms, OnExpiry onExpiry)
    {
        // Setting a new expiry cancels the wait already pending, which then completes with an
        // error and is ignored. This lets the close deadline replace an earlier one on the same
        // timer.
        timer_.expires_after(std::chrono::milliseconds(std::max<std::int64_t>(ms, 0)));
        timer_.async_wait([self = this->shared_from_this(), onExpiry](const ErrorCode& ec) {
            if (!ec && self->state_ != State::Closed) onExpiry(*self);
        });
    }

    // Guard at the start of each connecting step; true means the step must stop. If the state has
    // left Connecting, the ending has already been dealt with, so nothing is logged or reported
    // again. A real error is logged and ends the connection with 1006.
    bool failed(const ErrorCode& ec, const char* step)
    {
        if (state_ != State::Connecting) return true;  // timed out or abandoned meanwhile
        if (!ec) return false;
        spdlog::warn("[net] WebSocket {}: {} failed: {}", name_, step, ec.message());
        finish(kAbnormal, "");
        return true;
    }

    void onResolved(const ErrorCode& ec, tcp::resolver::results_type results)
    {
        if (failed(ec, "name resolution")) return;
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](const ErrorCode& ec, const tcp::endpoint&) {
                self->onConnected(ec);
            });
    }

    void onConnected(const ErrorCode& ec)
    {
        if (failed(ec, "connection")) return;
        if constexpr (Tls)
            startTls();
        else
            upgrade();
    }

    void startTls()
    {
        auto& stream = ws_.next_layer();
        // Server names are for host names only, never for addresses.
        if (!isIpAddress(url_.host) && !SSL_set_tlsext_host_name(stream.native_handle(), url_.host.c_str())) {
            spdlog::warn("[net] WebSocket {}: cannot set the TLS server name", name_);
            finish(kAbnormal, "");
            return;
        }
        // The certificate is checked during the handshake, so the mode and the callback must be
        // set before it starts. The callback matches the certificate against the host from the
        // URL, while the chain is checked against the context's store.
        stream.set_verify_mode(ssl::verify_peer);
        stream.set_verify_callback(ssl::host_name_verification(url_.host));
        stream.async_handshake(ssl::stream_base::client, [self = this->shared_from_this()](const ErrorCode& ec) {
            if (!self->failed(ec, "TLS handshake")) self->upgrade();
        });
    }

    void upgrade()
    {
        // The decorator edits the upgrade request, so it must be in place before
        // async_handshake(). It holds its own cleaned copy of the user agent.
        ws_.set_option(websocket::stream_base::decorator(
            [agent = headerSafe(options_.userAgent)](websocket::request_type& request) {
                request.set(http::field::user_agent, agent);
            }));
        // A larger message makes the read fail with message_too_big, which onReadError() turns
        // into 1006.
        ws_.read_message_max(options_.maxMessageBytes);
        ws_.binary(true);
        // Runs inside the stream's own read, which keeps this session alive.
        ws_.control_callback([this](websocket::frame_type kind, beast::string_view) {
            if (kind == websocket::frame_type::close) onPeerCloseFrame();
        });
        ws_.async_handshake(url_.hostHeader(), url_.target, [self = this->shared_from_this()](const ErrorCode& ec) {
            self->onUpgraded(ec);
        });
    }

    void onUpgraded(const ErrorCode& ec)
    {
        if (failed(ec, "WebSocket upgrade")) return;
        timer_.cancel();
        state_ = State::Open;
        spdlog::info("[net] WebSocket {} open", name_);
        // The first read starts before onOpen runs, so nothing after the callback touches a
        // connection that the callback may have dropped.
        readNext();
        // The local copy keeps the handlers alive during the call: the callback may destroy the
        // client or connect again, and abort() then resets handlers_ while onOpen is still
        // running.
        if (auto handlers = handlers_) callSafely(handlers->onOpen);
    }

    void readNext()
    {
        ws_.async_read(buffer_, [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) {
            self->onRead(ec);
        });
    }

    void onRead(const ErrorCode& ec)
    {
        if (state_ == State::Closed) return;
        if (ec) {
            onReadError(ec);
            return;
        }
        const auto data = buffer_.cdata();
        const auto* begin = static_cast<const std::uint8_t*>(data.data());
        // The message is copied out and the buffer emptied before the callback, so the next read
        // starts from nothing and the receiver owns its bytes. A flat_buffer is contiguous, so one
        // pointer and a size cover the whole message.
        std::vector<std::uint8_t> message(begin, begin + data.size());
        buffer_.consume(buffer_.size());
        if (auto handlers = handlers_) callSafely(handlers->onMessage, std::move(message));
        // Reading goes on in the Closing state too: messages the peer sent before its close frame
        // are still delivered, and the close frame itself arrives through this loop.
        if (state_ != State::Closed) readNext();
    }

    // Sorts out why reading stopped. A finished close handshake reports the peer's code, and an
    // oversized message or a connection lost while Open reports 1006. While Closing, an aborted
    // read is left to the pending close or its timer, and other errors end the connection with
    // whatever the peer's close frame said, if one came.
    void onReadError(const ErrorCode& ec)
    {
        if (ec == websocket::error::closed) {
            // The peer started the handshake; the stream answered it and shut the socket.
            closeFrameSeen_ = true;
            finishHandshake();
        } else if (ec == websocket::error::message_too_big) {
            spdlog::warn("[net] WebSocket {}: message larger than {} bytes", name_, options_.maxMessageBytes);
            finish(kAbnormal, "");
        } else if (state_ == State::Closing) {
            // Our close() took over the reading; it or the close timer ends the connection.
            if (ec != asio::error::operation_aborted) finishHandshake();
        } else {
            spdlog::warn("[net] WebSocket {}: connection lost: {}", name_, ec.message());
            finish(kAbnormal, "");
        }
    }

    // Called while the frame is being read, before that read completes. From here writeNext()
    // sends nothing more. Closing starts only from Open, so a deadline already running because of
    // our own close() is not extended.
    void onPeerCloseFrame()
    {
        closeFrameSeen_ = true;
        if (state_ == State::Open) startClosing();
    }

    // Closing state with a deadline: shutting a socket down cleanly can hang on a silent peer.
    void startClosing()
    {
        state_ = State::Closing;
        armTimer(options_.closeTimeoutMs, [](Session& self) {
            spdlog::warn("[net] WebSocket {}: close handshake not finished after {} ms; dropping it", self.name_,
                         self.options_.closeTimeoutMs);
            self.finishHandshake();
        });
    }

    // Sends the next queued frame, or the close frame once the queue is empty and a close is
    // wanted. It must be called only while no write is pending. With two frames queued and close()
    // called, the first completes, the second is written, and its completion finds the queue empty
    // and calls sendClose().
    void writeNext()
    {
        // After the peer's close frame, or once closed, queued frames have nowhere to go and are
        // discarded.
        if (state_ == State::Closed || closeFrameSeen_) {
            outbox_.clear();
            writing_ = false;
            return;
        }
        if (outbox_.empty()) {
            writing_ = false;
            if (closeWanted_) sendClose();
            return;
        }
        writing_ = true;
        // The buffer refers to the frame inside the deque without copying it, so the front element
        // must stay in place until onWritten().
        ws_.async_write(asio::buffer(outbox_.front()), [self = this->shared_from_this()](const ErrorCode& ec, std::size_t) {
            self->onWritten(ec);
        });
    }

    void onWritten(const ErrorCode& ec)
    {
        writing_ = false;
        // dropSocket() left the frame being written in the queue; with its write complete it can
        // go.
        if (state_ == State::Closed) {
            outbox_.clear();
            return;
        }
        if (ec) {
            spdlog::debug("[net] WebSocket {}: send failed: {}", name_, ec.message());
            outbox_.clear();
            // A close frame could not follow a failed write, so the wish to send one is dropped
            // and the deadline bounds the wait for the read side.
            closeWanted_ = false;
            if (state_ == State::Open) startClosing();  // the read side reports the end
            return;
        }
        outbox_.pop_front();
        writeNext();
    }

    void sendClose()
    {
        closeWanted_ = false;
        ws_.async_close(closeReason_, [self = this->shared_from_this()](const ErrorCode& ec) {
            if (self->state_ == State::Closed) return;
            if (!ec) self->closeFrameSeen_ = true;  // the close only succeeds on the peer's answer
            self->finishHandshake();
        });
    }

    // The peer's code and reason if its close frame arrived, else an abnormal closure.
    void finishHandshake()
    {
        // The outcome depends on whether a close frame was seen and whether it had a code. A frame
        // with 1000 and "bye" reports exactly that, a frame without a code reports 1005 with an
        // empty reason, and no frame at all, as when the deadline passes on a silent peer, reports
        // 1006.
        if (!closeFrameSeen_ && ws_.reason().code == websocket::close_code::none) {
            finish(kAbnormal, "");
            return;
        }
        const auto& reason = ws_.reason();
        const int code = reason.code == websocket::close_code::none ? kNoStatus : static_cast<int>(reason.code);
        finish(code, std::string(reason.reason.data(), reason.reason.size()));
    }

    // The socket is dropped before the callback runs, so a callback that destroys the client or
    // connects again meets a session already Closed. Later endings return at the check, which
    // keeps onClose to one call.
    void finish(int code, const std::string& reason)
    {
        if (state_ == State::Closed) return;
        dropSocket();
        deliverClose(code, reason);
    }

    void dropSocket()
    {
        if (state_ == State::Closed) return;
        state_ = State::Closed;
        timer_.cancel();
        resolver_.cancel();
        // Closing the socket makes the pending operations complete with an error; their handlers
        // hold the session until then and stop at the Closed state.
        beast::get_lowest_layer(ws_).close();
        // The frame being written stays until its write completes: the stream still reads it.
        outbox_.erase(writing_ ? std::next(outbox_.begin()) : outbox_.begin(), outbox_.end());
    }

    void deliverClose(int code, const std::string& reason)
    {
        if (!name_.empty()) spdlog::info("[net] WebSocket {} closed: {} {}", name_, code, reason);
        // Taking the handlers out of the member means a second call finds none, and the local
        // pointer keeps them alive while onClose runs.
        auto handlers = std::exchange(handlers_, nullptr);
        if (handlers) callSafely(handlers->onClose, code, reason);
    }

    asio::io_context& io_;
    Options options_;
    std::shared_ptr<ssl::context> tls_;  // before ws_: the stream refers to it
    tcp::resolver resolver_;
    websocket::stream<NextLayer> ws_;
    asio::steady_timer timer_;  // connect, then close time-out
    beast::flat_buffer buffer_;
    WebSocketUrl url_;
    std::string name_;
    State state_ = State::Idle;
    std::deque<std::vector<std::uint8_t>> outbox_;
    // True while outbox_.front() is being written, so the queue is not empty then; dropSocket()
    // relies on this when it keeps the first element.
    bool writing_ = false;
    bool closeWanted_ = false;
    bool closeFrameSeen_ = false;
    websocket::close_reason closeReason_;
};

// Builds the client context, or returns nullptr when TLS cannot be set up. An unreadable system
// store is only logged, since extraCaFile may still supply authorities, but an extraCaFile that
// was named and cannot be loaded is a failure.
std::shared_ptr<ssl::context> makeTlsContext(const Options& options)
{
    try {
        auto context = std::make_shared<ssl::context>(ssl::context::tls_client);
        SSL_CTX_set_min_proto_version(context->native_handle(), TLS1_2_VERSION);
        ErrorCode ec;
        context->set_default_verify_paths(ec);
        if (ec) spdlog::warn("[net] cannot load the system certificate store: {}", ec.message());
        if (!options.extraCaFile.empty()) {
            context->load_verify_file(options.extraCaFile, ec);
            if (ec) {
                spdlog::error("[net] cannot load certificates from {}: {}", options.extraCaFile, ec.message());
                return nullptr;
            }
        }
        context->set_verify_mode(ssl::verify_peer);
        return context;
    } catch (const std::exception& e) {
        spdlog::error("[net] cannot set up TLS: {}", e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<WebSocketConnection> openWebSocketConnection(boost::asio::io_context& io,
                                                             const WebSocketClient::Options& options,
                                                             std::shared_ptr<WebSocketClient::Handlers> handlers,
                                                             const std::string& url)
{
    const auto parsed = WebSocketUrl::parse(url);
    std::shared_ptr<ssl::context> tls;
    if (parsed && parsed->secure) tls = makeTlsContext(options);

    std::shared_ptr<WebSocketConnection> connection;
    // A bad address and a failed TLS setup take the same way out: a plain session that is never
    // started and reports 1006 later. The caller thus gets a connection object in each case and
    // learns of the failure through onClose.
    if (!parsed || (parsed->secure && !tls)) {
        if (!parsed) spdlog::error("[net] not a usable WebSocket address: {}", url.substr(0, url.find('?')));
        connection = std::make_shared<Session<false>>(io, options, std::move(handlers), nullptr);
        // failSoon() and start() use shared_from_this(), so they can be called only once
        // make_shared has returned, not from the constructor.
        connection->failSoon();
        return connection;
    }
    if (parsed->secure)
        connection = std::make_shared<Session<true>>(io, options, std::move(handlers), std::move(tls));
    else
        connection = std::make_shared<Session<false>>(io, options, std::move(handlers), nullptr);
    connection->start(*parsed);
    return connection;
}

}  // namespace platform
