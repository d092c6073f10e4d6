/*
 * Sends one HTTP/1.1 request to the loopback address and returns the parsed response, blocking the
 * caller until it is complete. The write and the read are asynchronous operations run on a local
 * io_context, because the stream's timeout acts only on those.
 */
#include "support/HttpGet.h"

#include <stdexcept>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr auto TIMEOUT = std::chrono::seconds(10);

}  // namespace

HttpResult httpRequest(std::uint16_t port, std::string_view target, std::string_view method) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));

    http::request<http::empty_body> request;
    request.method_string(method);
    request.target(target);
    request.version(11);
    request.set(http::field::host, "127.0.0.1");
    request.keep_alive(false);

    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    // A HEAD response may announce a length but carries no body; without this the parser would
    // wait for bytes that never come.
    parser.skip(method == "HEAD");
    beast::error_code failure;
    bool done = false;
    // Set once, so the write and the read share the same ten seconds.
    stream.expires_after(TIMEOUT);
    http::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
        if (ec) {
            failure = ec;
            done = true;
            return;
        }
        http::async_read(stream, buffer, parser, [&](beast::error_code ec, std::size_t) {
            failure = ec;
            done = true;
        });
    });
    // Returns once no operation is pending. The handlers refer to local variables, which stay
    // alive because this call outlasts them.
    io.run();
    if (!done || failure) throw std::runtime_error("HTTP request failed: " + failure.message());
    const auto& response = parser.get();
    return {response.result_int(), std::string(response[http::field::content_type]),
            std::string(response[http::field::content_length]), response.body()};
}
