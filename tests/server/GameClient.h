#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvelle/reseau/MsgNyx.h"
#include "support/WsTestClient.h"

// Requests as the game client builds them.
namespace request {
MsgNyx handshake(std::string_view language = "en", std::string_view version = "1.2.1");
MsgNyx language(std::uint16_t code, std::string_view language);  // 0xB001, (176, 3)
MsgNyx login(std::string_view name, std::string_view passwordField);
MsgNyx createAccount(std::string_view name, std::string_view passwordField, std::string_view mail, std::string_view captcha);
MsgNyx empty(std::uint16_t code);  // (26, 20), (26, 26), (176, 2)
MsgNyx text(std::uint16_t code, std::string_view text);  // (6, 6), (6, 26)
MsgNyx staffChat(std::uint8_t type, std::string_view text);
MsgNyx pong(std::int8_t code);
}  // namespace request

// What (26, 2) or (26, 12) said.
struct LoginReply {
    std::optional<std::uint8_t> error;
    std::int32_t playerId = 0;
    std::string name;
    std::uint8_t community = 0;
    std::int32_t playerCode = 0;
    bool guest = false;
    std::vector<std::uint8_t> rights;
    std::uint16_t maxChatLength = 0;
};

struct Notice {
    std::string text;
    std::vector<std::string> parameters;
};

Notice readNotice(MsgNyx& message);  // (6, 20)
std::string clientHash(std::string_view password);  // the password form the client sends

// A raw client that knows the opening of the protocol.
class GameClient : public WsTestClient {
public:
    using WsTestClient::WsTestClient;

    void greet(std::string_view language = "en");  // handshake, welcome, language request and decision
    // Password in clear, "" for a guest. On success, reads up to the welcome notice.
    LoginReply logIn(std::string_view name, std::string_view password);
    LoginReply awaitLoginReply();
    std::string requestCaptcha();  // the answer, read from the picture
    Notice awaitNotice();
};
