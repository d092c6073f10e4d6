/*
 * Builds the chat, staff chat, room and notice messages, each by starting from its code and
 * appending the fields in wire order.
 */
#include "server/protocol/ChatReplies.h"

#include "server/protocol/Codes.h"

MsgNyx buildChatLine(std::int32_t playerCode, std::string_view author, std::uint8_t community,
                     std::string_view text) {
    auto m = MsgNyx::nv(codes::CHAT);
    m.e32(playerCode).eChaine(author).e8(community).eChaine(text);
    return m;
}

MsgNyx buildStaffLine(std::uint8_t channel, std::string_view author, std::string_view text) {
    auto m = MsgNyx::nv(codes::STAFF_CHAT);
    m.e8(channel).eChaine(author).eChaine(text).eBool(true).eBool(false).e8(0);
    return m;
}

MsgNyx buildRoom(bool official, std::string_view name) {
    auto m = MsgNyx::nv(codes::ROOM);
    m.eBool(official).eChaine(name);
    return m;
}

MsgNyx buildNotice(std::string_view text, const std::vector<std::string>& parameters) {
    auto m = MsgNyx::nv(codes::SERVER_NOTICE);
    // The parameter count precedes the strings: two parameters give a 2 and then two strings, and
    // an empty list ends the message at the 0.
    m.eBool(false).eChaine(text).e8(parameters.size());
    for (const auto& p : parameters) m.eChaine(p);
    return m;
}
