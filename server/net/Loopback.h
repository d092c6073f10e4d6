/*
 * Opens, binds and listens in turn; a failing step throws, so the caller never receives a
 * half-ready acceptor.
 */
#pragma once
#include <cstdint>

#include <boost/asio/ip/tcp.hpp>

// Both endpoints listen on loopback only.
inline boost::asio::ip::tcp::acceptor openLoopbackAcceptor(boost::asio::io_context& io, std::uint16_t port) {
    using boost::asio::ip::tcp;
    tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), port);
    tcp::acceptor acceptor(io);
    acceptor.open(endpoint.protocol());
    // Must come before bind to affect it.
    acceptor.set_option(tcp::acceptor::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor;
}
