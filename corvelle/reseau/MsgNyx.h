#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ChaineOctet.h"

// A message: two code bytes, then the body.
class MsgNyx : public ChaineOctet {
public:
    using ChaineOctet::ChaineOctet;
    MsgNyx() = default;
    explicit MsgNyx(ChaineOctet flux) : ChaineOctet(std::move(flux)) {}

    static MsgNyx nv(std::uint16_t code);
    MsgNyx& eCode(std::uint8_t c1, std::uint8_t c2);
    // Payload code (first two bytes of the storage), whatever the position.
    std::uint16_t code() const;
    // "0x1a08 (26, 8)": how codes appear in errors and logs.
    static std::string libelleCode(std::uint16_t code);
    // Bytes for the socket: varint payload length, sequence byte, payload.
    std::vector<std::uint8_t> recupMessageAvecEntete(std::uint8_t sequence) const;
};
