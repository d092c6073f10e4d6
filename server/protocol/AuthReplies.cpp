/*
 * Builds the server's answers to login and captcha requests; the order of the chained writes is
 * the wire layout, so moving a field changes the message.
 */
#include "server/protocol/AuthReplies.h"

#include "server/protocol/Codes.h"

MsgNyx buildLoginSuccess(const LoginSuccess& s) {
    auto m = MsgNyx::nv(codes::LOGIN_SUCCESS);
    m.e32(s.playerId).eChaine(s.playerName).e32(s.playTime).e8(s.community).e32(s.playerCode).eBool(s.guest);
    // The count precedes the entries so that the reader knows how many follow.
    m.e8(s.rights.size());
    for (auto r : s.rights) m.e8(r);
    m.eBool(s.publicRight).e16(s.maxChatLength);
    return m;
}

MsgNyx buildLoginFailure(AuthError error) {
    auto m = MsgNyx::nv(codes::LOGIN_FAILURE);
    m.e8(static_cast<std::uint8_t>(error)).eChaine("").eChaine("");
    return m;
}

MsgNyx buildCaptcha(std::span<const std::uint8_t> compressedPicture) {
    auto m = MsgNyx::nv(codes::CAPTCHA);
    m.e32(compressedPicture.size()).eOctets(compressedPicture);
    return m;
}
