#pragma once
#include <cstdint>
#include <string>

class MsgNyx;

struct StaffChatRequest {
    std::uint8_t type = 0;
    std::string text;
};

std::string readChat(MsgNyx& body);               // (6, 6)
StaffChatRequest readStaffChat(MsgNyx& body);     // (6, 10)
std::string readCommand(MsgNyx& body);            // (6, 26), without the leading "/"

struct RoomChangeRequest {
    std::uint8_t community = 0;  // 100 for a name that begins with "*", 0xFF otherwise
    std::string name;
    bool automatic = false;
};

RoomChangeRequest readRoomChange(MsgNyx& body);   // (5, 38)
