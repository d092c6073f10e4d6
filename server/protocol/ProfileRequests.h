#pragma once
#include <cstdint>
#include <string>

class MsgNyx;

// Readers throw ErreurNyx when the body is short.
std::string readProfileRequest(MsgNyx& body);  // 0x9028: a player name, empty for oneself
bool readMakeUp(MsgNyx& body);                 // 0x902B
std::uint16_t readTitleChoice(MsgNyx& body);   // 0x9025
std::uint16_t readPetCall(MsgNyx& body);       // 0x900A: a pet identifier

struct PetRename {
    std::uint16_t pet = 0;
    std::string name;
};

PetRename readPetRename(MsgNyx& body);  // 0x900B
