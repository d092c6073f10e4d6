#pragma once
#include <cstdint>

class MsgNyx;

// 0x9001: where the client believes its player is, and its direction byte.
struct PlayerSync {
    float x = 0, y = 0;
    std::uint8_t angle = 255;
};

PlayerSync readPlayerSync(MsgNyx& body);
bool readFacing(MsgNyx& body);  // 0x9006
