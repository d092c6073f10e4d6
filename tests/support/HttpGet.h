#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct HttpResult {
    unsigned status = 0;
    std::string contentType;
    std::string contentLength;
    std::string body;
};

// One request to 127.0.0.1:port with the target sent exactly as given (no
// normalisation, so "/../x" reaches the server as written). Throws on timeout.
HttpResult httpRequest(std::uint16_t port, std::string_view target, std::string_view method = "GET");
