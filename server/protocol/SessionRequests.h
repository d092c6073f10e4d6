#pragma once
#include <cstdint>
#include <string>

class MsgNyx;

// (28, 1): what the client says about itself when it connects.
struct Handshake {
    std::uint16_t protocol = 0;
    std::string language;
    std::string userAgent;
    std::string game;
    std::string version;
    std::string room;
};

// Readers throw ErreurNyx when the body is short.
Handshake readHandshake(MsgNyx& body);
std::int8_t readPong(MsgNyx& body);  // (28, 6)
