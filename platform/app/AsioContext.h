#pragma once
// Private to the platform's own sources: gives the network services the loop's
// io_context. Keep it out of public headers so Asio stays in few translation units.
#include <boost/asio/io_context.hpp>

namespace platform {

class EventLoop;

boost::asio::io_context& asioContext(EventLoop& loop);

}  // namespace platform
