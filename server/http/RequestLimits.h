#pragma once
#include <cstddef>
#include <string_view>

// How much of a request the HTTP endpoint reads before refusing it. The
// parser holds the request line and the header fields to HEADER each.
namespace http_limits {
inline constexpr std::size_t HEADER = 8 * 1024;
inline constexpr std::size_t BODY = 8 * 1024;
}  // namespace http_limits

// The answer to a request whose head passed http_limits::HEADER: 414 (URI Too
// Long) when the request line itself does not fit, 431 (Request Header Fields
// Too Large) otherwise. `requestLineRead`: the parser got past the request
// line; `unread`: the bytes it had not consumed.
unsigned oversizeStatus(bool requestLineRead, std::string_view unread);
