/*
 * Builds the requests a test client sends and walks a connection through the opening exchange with
 * the server. The request functions only fill a message and return it; the GameClient methods send
 * it and read the replies. Replies are consumed field by field from the front, so a value nobody
 * needs is still read to reach the next one.
 */
#include "GameClient.h"

#include <stdexcept>

#include "corvelle/crypt/CryptUtil.h"
#include "server/protocol/Codes.h"
#include "support/CaptchaSolver.h"

namespace request {

MsgNyx handshake(std::string_view language, std::string_view version) {
    auto m = MsgNyx::nv(codes::HANDSHAKE);
    // Only the language and the version vary; the other fields are fixed, and their order and
    // widths are the message layout.
    m.e16(4).eChaine(language).eChaine("-").eChaine("js").eChaine("test-agent").e32(0);
    m.eChaine("-").eChaine("-").eChaine("-").e32(0).e32(0).eChaine("brl-odyssey").eChaine(version).eChaine("");
    return m;
}

MsgNyx language(std::uint16_t code, std::string_view language) {
    auto m = MsgNyx::nv(code);
    m.eChaine(language);
    return m;
}

MsgNyx login(std::string_view name, std::string_view passwordField) {
    auto m = MsgNyx::nv(codes::LOGIN);
    m.eChaine(name).eChaine(passwordField).eChaine("-").eChaine("").e32(0).e8(0).eChaine("");
    return m;
}

MsgNyx createAccount(std::string_view name, std::string_view passwordField, std::string_view mail, std::string_view captcha) {
    auto m = MsgNyx::nv(codes::CREATE_ACCOUNT);
    m.eChaine(name).eChaine(passwordField).eChaine(mail).eChaine(captcha).eChaine("").eChaine("");
    return m;
}

MsgNyx empty(std::uint16_t code) { return MsgNyx::nv(code); }

MsgNyx text(std::uint16_t code, std::string_view text) {
    auto m = MsgNyx::nv(code);
    m.eChaine(text);
    return m;
}

MsgNyx staffChat(std::uint8_t type, std::string_view text) {
    auto m = MsgNyx::nv(codes::STAFF_CHAT);
    m.e8(type).eChaine(text);
    return m;
}

MsgNyx pong(std::int8_t code) {
    auto m = MsgNyx::nv(codes::PONG);
    m.e8(code);
    return m;
}

}  // namespace request

Notice readNotice(MsgNyx& message) {
    Notice notice;
    // Read and dropped, so that the text comes next. A parameter count of 0 then leaves the list
    // empty.
    message.lBool();
    notice.text = message.lChaine();
    for (int n = message.l8(); n > 0; --n) notice.parameters.push_back(message.lChaine());
    return notice;
}

std::string clientHash(std::string_view password) { return CryptUtil::hash(password); }

void GameClient::greet(std::string_view language) {
    send(request::handshake(language));
    MsgNyx welcome = receiveCode(codes::WELCOME);
    welcome.l32s();
    // Sends back the language named in the welcome, which need not be the one passed to greet.
    send(request::language(codes::LANGUAGE_REQUEST, welcome.lChaine()));
    receiveCode(codes::LANGUAGE_DECISION);
}

LoginReply GameClient::logIn(std::string_view name, std::string_view password) {
    // A guest's empty password goes out as an empty field, not as the hash of an empty string.
    send(request::login(name, password.empty() ? "" : clientHash(password)));
    LoginReply reply = awaitLoginReply();
    if (!reply.error) awaitNotice();  // the welcome that closes the login sequence
    return reply;
}

// Drops every message until a login success or failure arrives, so a test that wants one of those
// in between must read it itself. On failure only the error is set and the other fields keep their
// defaults.
LoginReply GameClient::awaitLoginReply() {
    while (true) {
        MsgNyx m = receive();
        LoginReply reply;
        if (m.code() == codes::LOGIN_FAILURE) {
            reply.error = m.l8();
            return reply;
        }
        if (m.code() != codes::LOGIN_SUCCESS) continue;
        reply.playerId = m.l32s();
        reply.name = m.lChaine();
        m.l32s();
        reply.community = m.l8();
        reply.playerCode = m.l32s();
        reply.guest = m.lBool();
        for (int n = m.l8(); n > 0; --n) reply.rights.push_back(m.l8());
        m.lBool();
        reply.maxChatLength = m.l16();
        return reply;
    }
}

std::string GameClient::requestCaptcha() {
    send(request::empty(codes::CAPTCHA_REQUEST));
    MsgNyx captcha = receiveCode(codes::CAPTCHA);
    return solveCaptcha(captcha);
}

Notice GameClient::awaitNotice() {
    MsgNyx m = receiveCode(codes::SERVER_NOTICE);
    return readNotice(m);
}
