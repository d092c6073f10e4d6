#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

struct HttpResult {
    unsigned status = 0;
    std::string contentType;
    std::string contentLength;
    std::string body;
};

// One request to 127.0.0.1:port with the target sent exactly as given (no
// normalisation, so "/../x" reaches the server as written). Throws on timeout.
HttpResult httpRequest(std::uint16_t port, std::string_view target, std::string_view method = "GET");

// Width and height from a PNG's header, or zeros when the body is not one.
inline std::pair<int, int> pngSize(const std::string& body) {
    if (body.size() < 24 || body.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto at = [&](std::size_t i) {
        int v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(body[i + k]);
        return v;
    };
    return {at(16), at(20)};
}
