/*
 * Names the 16-bit codes that identify messages: handlers are registered under the client codes,
 * and replies are started with the server codes. The two groups are separate directions, so one
 * number may stand in both with different meanings. Within the client group the values of handled
 * messages must differ, because Dispatcher::add throws on a duplicate.
 */
#pragma once
#include <cstdint>

// Puts the first byte high: messageCode(26, 8) is 0x1A08, since 26 is 0x1A. Being constexpr, it
// can also fill compile-time tables.
constexpr std::uint16_t messageCode(std::uint8_t first, std::uint8_t second) {
    // The shift is done in int, so the high byte is not lost; the cast then narrows the result
    // back to 16 bits.
    return static_cast<std::uint16_t>((first << 8) | second);
}

// Message codes the server reads (from the client) and builds (to the client).
namespace codes {

// Client to server.
inline constexpr std::uint16_t HANDSHAKE = messageCode(28, 1);
// Same number as PING: the server sends it as a ping and reads it as the answer.
inline constexpr std::uint16_t PONG = messageCode(28, 6);
inline constexpr std::uint16_t KEEP_ALIVE = messageCode(26, 26);
inline constexpr std::uint16_t LOGIN = messageCode(26, 8);
inline constexpr std::uint16_t CREATE_ACCOUNT = messageCode(26, 7);
inline constexpr std::uint16_t CAPTCHA_REQUEST = messageCode(26, 20);
// The hexadecimal form is equivalent to the two-byte one: 176 is 0xB0, so this equals
// messageCode(176, 1).
inline constexpr std::uint16_t LANGUAGE_REQUEST = 0xB001;
inline constexpr std::uint16_t LANGUAGE_LIST_REQUEST = messageCode(176, 2);
inline constexpr std::uint16_t LANGUAGE_CHOICE = messageCode(176, 3);
inline constexpr std::uint16_t CHAT = messageCode(6, 6);
inline constexpr std::uint16_t STAFF_CHAT = messageCode(6, 10);
inline constexpr std::uint16_t COMMAND = messageCode(6, 26);
inline constexpr std::uint16_t ROOM_CHANGE = messageCode(5, 38);
// Same number as SERVER_STATISTIC: inbound it carries the subscription flag, outbound one bar of
// figures.
inline constexpr std::uint16_t STATISTICS_SUBSCRIPTION = 0xFFC1;
inline constexpr std::uint16_t PROFILE_REQUEST = 0x9028;
inline constexpr std::uint16_t MAKE_UP = 0x902B;
inline constexpr std::uint16_t TITLE_CHOICE = 0x9025;
inline constexpr std::uint16_t PET_CALL = 0x900A;
inline constexpr std::uint16_t PET_RENAME = 0x900B;
inline constexpr std::uint16_t PET_RECALL = 0x9024;
inline constexpr std::uint16_t PLAYER_SYNC = 0x9001;
inline constexpr std::uint16_t PLAYER_FACING = 0x9006;

// Server to client.
inline constexpr std::uint16_t WELCOME = messageCode(26, 3);
inline constexpr std::uint16_t LANGUAGE_DECISION = 0xB005;
inline constexpr std::uint16_t LANGUAGE_LIST = messageCode(176, 2);
inline constexpr std::uint16_t LANGUAGE_CHOSEN = messageCode(176, 3);
inline constexpr std::uint16_t LOGIN_SUCCESS = messageCode(26, 2);
// Inbound, the same pair (26, 12) is listed in KnownCodes.cpp as "store identity".
inline constexpr std::uint16_t LOGIN_FAILURE = messageCode(26, 12);
inline constexpr std::uint16_t CAPTCHA = messageCode(26, 20);
inline constexpr std::uint16_t PING = messageCode(28, 6);
inline constexpr std::uint16_t SHUTDOWN_NOTICE = messageCode(28, 88);
inline constexpr std::uint16_t SERVER_NOTICE = messageCode(6, 20);
inline constexpr std::uint16_t PRESENCE = messageCode(66, 99);
inline constexpr std::uint16_t START_DATA = 0x8000;
inline constexpr std::uint16_t CLIP_CACHE = 0x8078;
inline constexpr std::uint16_t ROOM = messageCode(5, 21);
inline constexpr std::uint16_t SERVER_STATISTIC = 0xFFC1;
inline constexpr std::uint16_t SERVER_CURVE = 0xFFC2;
inline constexpr std::uint16_t PROFILE = 0x8035;
inline constexpr std::uint16_t TITLE_CHANGED = 0x806B;
inline constexpr std::uint16_t STABLE = 0x803E;
inline constexpr std::uint16_t PET_NAME = 0x803F;
inline constexpr std::uint16_t CURRENT_PET = 0x8067;
inline constexpr std::uint16_t LOADING_STEP = 0x806F;
inline constexpr std::uint16_t WORLD = 0x8004;
inline constexpr std::uint16_t WORLD_OPTIONS = 0x8025;
inline constexpr std::uint16_t SECTOR_DATA = 0x8070;
inline constexpr std::uint16_t NEW_MOBILE = 0x8001;
inline constexpr std::uint16_t MOBILE_LIST = 0x8002;
inline constexpr std::uint16_t REMOVE_MOBILE = 0x8013;
inline constexpr std::uint16_t POSITION_CORRECTION = 0x8006;
inline constexpr std::uint16_t ANGLE_SYNC = 0x8007;
inline constexpr std::uint16_t TARGET_SYNC = 0x8008;
inline constexpr std::uint16_t FACING_RIGHT = 0x8026;

}  // namespace codes
