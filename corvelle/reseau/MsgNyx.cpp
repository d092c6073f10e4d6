/*
 * Builds messages on the byte stream, code first, and frames them for the socket.
 */
#include "MsgNyx.h"

#include <cstdio>

MsgNyx MsgNyx::nv(std::uint16_t code) {
    MsgNyx m;
    m.e16(code);
    return m;
}

MsgNyx& MsgNyx::eCode(std::uint8_t c1, std::uint8_t c2) {
    e8(c1);
    e8(c2);
    return *this;
}

std::uint16_t MsgNyx::code() const {
    const auto o = octets();
    return o.size() < 2 ? 0 : static_cast<std::uint16_t>(o[0] << 8 | o[1]);
}

std::vector<std::uint8_t> MsgNyx::recupMessageAvecEntete(std::uint8_t sequence) const {
    ChaineOctet entete;
    // The length counts the payload but not the sequence byte: payload 1A 1A with sequence 5 goes
    // out as 02 05 1A 1A.
    entete.eDynNS(static_cast<std::uint32_t>(taille())).e8(sequence).eOctets(octets());
    const auto o = entete.octets();
    return {o.begin(), o.end()};
}

std::string MsgNyx::libelleCode(std::uint16_t code) {
    char texte[32];
    std::snprintf(texte, sizeof texte, "0x%x (%d, %d)", code, code >> 8, code & 0xFF);
    return texte;
}
