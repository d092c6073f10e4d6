/*
 * Forwards the client's calls to the one connection it currently holds. connect() drops the old
 * connection before it opens the next, and send(), close() and detach() do nothing while there is
 * none.
 */
#include "platform/net/WebSocketClient.h"

#include "platform/app/AsioContext.h"
#include "platform/app/EventLoop.h"
#include "platform/net/WebSocketSession.h"

namespace platform {

struct WebSocketClient::Impl {
    boost::asio::io_context& io;
    Options options;
    std::shared_ptr<WebSocketConnection> connection;

    // abort() must come before the release: pending operations hold their own reference to the
    // session, so letting go of the pointer alone would leave it running with its handlers.
    void drop()
    {
        if (connection) connection->abort();
        connection.reset();
    }
};

WebSocketClient::WebSocketClient(EventLoop& loop, Options options)
    : impl_(std::make_unique<Impl>(Impl{asioContext(loop), std::move(options), nullptr}))
{
}

WebSocketClient::WebSocketClient(EventLoop& loop) : WebSocketClient(loop, Options{}) {}

WebSocketClient::~WebSocketClient()
{
    impl_->drop();
}

void WebSocketClient::connect(const std::string& url, Handlers handlers)
{
    impl_->drop();
    impl_->connection = openWebSocketConnection(impl_->io, impl_->options, std::make_shared<Handlers>(std::move(handlers)), url);
}

bool WebSocketClient::isOpen() const
{
    return impl_->connection && impl_->connection->isOpen();
}

void WebSocketClient::send(std::span<const std::uint8_t> bytes)
{
    if (impl_->connection) impl_->connection->send({bytes.begin(), bytes.end()});
}

void WebSocketClient::close(int code, const std::string& reason)
{
    if (impl_->connection) impl_->connection->close(code, reason);
}

void WebSocketClient::detach()
{
    if (impl_->connection) impl_->connection->detach();
}

}  // namespace platform
