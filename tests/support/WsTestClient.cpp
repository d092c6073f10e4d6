/*
 * Holds one WebSocket to a server on loopback and turns its byte stream into queued messages.
 * Until the connection ends a read stays pending, but it advances only while a caller is inside
 * runUntil, so sending, receiving and waiting for the close all drive the same reader. Arriving
 * bytes collect in stream, split cuts them into messages, and receive takes those from the front
 * of the queue.
 */
#include "support/WsTestClient.h"

#include <optional>
#include <stdexcept>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>


namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

}  // namespace

struct WsTestClient::Impl {
    asio::io_context io;
    websocket::stream<tcp::socket> ws{io};
    beast::flat_buffer buffer;
    std::vector<std::uint8_t> stream;  // received bytes not yet split into messages
    std::deque<MsgNyx> messages;
    std::optional<Closed> closed;

    void readNext() {
        ws.async_read(buffer, [this](beast::error_code ec, std::size_t) {
            if (ec) {
                // An error ends the chain of reads, and closed keeps the cause: the close frame's
                // code and text, or 0 and the error text.
                closed = ec == websocket::error::closed
                             ? Closed{static_cast<std::uint16_t>(ws.reason().code), std::string(ws.reason().reason.c_str())}
                             : Closed{0, ec.message()};
                return;
            }
            auto data = buffer.cdata();
            auto* bytes = static_cast<const std::uint8_t*>(data.data());
            stream.insert(stream.end(), bytes, bytes + data.size());
            buffer.consume(buffer.size());
            split();
            readNext();
        });
    }

    // The server's stream: varint payload length, then the payload.
    void split() {
        // One read may bring part of a message or several, so an incomplete one stays in stream
        // for the next read. Lengths come seven bits per byte, lowest first: AC 02 gives 44 + (2
        // << 7) = 300, so that message is cut once 302 bytes are there.
        while (true) {
            std::size_t length = 0, used = 0;
            bool more = true;
            while (more && used < 5 && used < stream.size()) {
                length |= std::size_t(stream[used] & 0x7F) << (7 * used);
                more = stream[used++] & 0x80;
            }
            if ((more && used < 5) || used == 0 || stream.size() < used + length) return;
            MsgNyx message(std::vector<std::uint8_t>(stream.begin() + used, stream.begin() + used + length));
            message.l16();
            messages.push_back(std::move(message));
            stream.erase(stream.begin(), stream.begin() + used + length);
        }
    }

    template <class Done>
    bool runUntil(Done done, Ms wait) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (!done()) {
            auto now = std::chrono::steady_clock::now();
            if (now >= deadline) return false;
            // An io_context that ran out of work stays stopped and runs no handler until it is
            // restarted.
            if (io.stopped()) io.restart();
            // With the connection closed and no handler run, more waiting would bring nothing, so
            // this gives up before the deadline.
            if (io.run_one_for(deadline - now) == 0 && closed && !done()) return false;
        }
        return true;
    }

    void write(std::span<const std::uint8_t> frame, bool binary) {
        ws.binary(binary);
        bool done = false;
        beast::error_code result;
        // asio::buffer does not copy, so the frame's memory must stay valid until the handler
        // runs.
        ws.async_write(asio::buffer(frame.data(), frame.size()), [&](beast::error_code ec, std::size_t) {
            result = ec;
            done = true;
        });
        if (!runUntil([&] { return done; }, DEFAULT_WAIT)) throw std::runtime_error("send timed out");
        if (result) throw std::runtime_error("send failed: " + result.message());
    }
};

WsTestClient::WsTestClient(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    impl_->ws.next_layer().connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    impl_->ws.handshake("127.0.0.1:" + std::to_string(port), "/");
    impl_->ws.binary(true);
    impl_->readNext();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
WsTestClient::~WsTestClient() = default;

void WsTestClient::send(const MsgNyx& message) {
    auto frame = message.recupMessageAvecEntete(sequence_);
    // After 99 comes 0. The number moves on before the write, so a failed send still uses one up,
    // while sendRaw uses none.
    sequence_ = static_cast<std::uint8_t>((sequence_ + 1) % 100);
    impl_->write(frame, true);
}

void WsTestClient::sendRaw(std::span<const std::uint8_t> frame, bool binary) { impl_->write(frame, binary); }

MsgNyx WsTestClient::receive(Ms wait) {
    if (!impl_->runUntil([&] { return !impl_->messages.empty(); }, wait)) {
        if (impl_->closed)
            throw std::runtime_error("closed by the server (" + std::to_string(impl_->closed->code) + " " + impl_->closed->reason + ")");
        throw std::runtime_error("no message in time");
    }
    MsgNyx message = std::move(impl_->messages.front());
    impl_->messages.pop_front();
    return message;
}

MsgNyx WsTestClient::receiveCode(std::uint16_t code, Ms wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        auto left = std::chrono::duration_cast<Ms>(deadline - std::chrono::steady_clock::now());
        // Skipped messages are dropped and share one deadline. With no time left the wait is 0,
        // which still yields a queued message because runUntil tests its condition before the
        // clock.
        MsgNyx message = receive(std::max(left, Ms(0)));
        if (message.code() == code) return message;
    }
}

WsTestClient::Closed WsTestClient::waitClosed(Ms wait) {
    if (!impl_->runUntil([&] { return impl_->closed.has_value(); }, wait))
        throw std::runtime_error("the server did not close the connection in time");
    return *impl_->closed;
}

bool WsTestClient::closed() const { return impl_->closed.has_value(); }
