/*
 * Runs a WebSocket server for one client on a background thread while the test thread queues
 * frames and collects what arrived. The test side never touches the socket: send and close post
 * their work to the io_context. Each finished read starts the next, and each finished write starts
 * the next queued one.
 */
#include "ScriptedPeer.h"

#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct ScriptedPeer::Impl {
    asio::io_context io;
    // Port 0 lets the system choose a free port. The acceptor is listening once Impl is built, so
    // port() is valid as soon as the constructor returns.
    tcp::acceptor acceptor{io, {asio::ip::make_address("127.0.0.1"), 0}};
    std::unique_ptr<websocket::stream<tcp::socket>> ws;
    beast::flat_buffer buffer;
    // Used only on the io thread, so it needs no lock; the mutex covers received and open, which
    // the test thread also reads.
    std::deque<Frame> outgoing;
    std::mutex mutex;
    std::deque<Frame> received;
    bool open = false;
    std::thread thread;

    void accept() {
        acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            ws = std::make_unique<websocket::stream<tcp::socket>>(std::move(socket));
            ws->binary(true);
            ws->async_accept([this](beast::error_code ec2) {
                if (ec2) return;
                {
                    std::lock_guard lock(mutex);
                    open = true;
                }
                read();
                // Sends the frames that were queued before the handshake finished.
                if (!outgoing.empty()) write();
            });
        });
    }

    void read() {
        ws->async_read(buffer, [this](beast::error_code ec, std::size_t) {
            if (ec) {
                std::lock_guard lock(mutex);
                open = false;
                return;
            }
            const auto data = buffer.cdata();
            const auto* p = static_cast<const std::uint8_t*>(data.data());
            {
                std::lock_guard lock(mutex);
                received.emplace_back(p, p + data.size());
            }
            // Without this the next frame would be appended to the one already delivered.
            buffer.consume(buffer.size());
            read();
        });
    }

    void write() {
        // The write refers to the front frame's own bytes, so the frame leaves the queue only once
        // the write has ended.
        ws->async_write(asio::buffer(outgoing.front()), [this](beast::error_code ec, std::size_t) {
            outgoing.pop_front();
            if (!ec && !outgoing.empty()) write();
        });
    }
};

ScriptedPeer::ScriptedPeer() : impl_(std::make_unique<Impl>()) {
    impl_->accept();
    impl_->thread = std::thread([this] {
        // Keeps run() going when no operation is pending, so that work posted later is still
        // carried out.
        auto guard = asio::make_work_guard(impl_->io);
        impl_->io.run();
    });
}

ScriptedPeer::~ScriptedPeer() {
    // The thread must have ended before Impl is destroyed, since its handlers use the members.
    impl_->io.stop();
    impl_->thread.join();
}

int ScriptedPeer::port() const { return impl_->acceptor.local_endpoint().port(); }

void ScriptedPeer::send(Frame frame) {
    asio::post(impl_->io, [this, frame = std::move(frame)]() mutable {
        impl_->outgoing.push_back(std::move(frame));
        // A size of 1 means no write is under way. With two quick sends, the first starts writing;
        // the second finds a size of 2 and is left to the completion handler.
        if (connected() && impl_->outgoing.size() == 1) impl_->write();
    });
}

void ScriptedPeer::close(int code, const std::string& reason) {
    asio::post(impl_->io, [this, code, reason] {
        if (!impl_->ws) return;
        impl_->ws->async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason),
                               [](beast::error_code) {});
    });
}

std::optional<ScriptedPeer::Frame> ScriptedPeer::poll() {
    std::lock_guard lock(impl_->mutex);
    if (impl_->received.empty()) return std::nullopt;
    Frame f = std::move(impl_->received.front());
    impl_->received.pop_front();
    return f;
}

bool ScriptedPeer::connected() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->open;
}
