/*
 * Declares the data of a successful login and the builders for the login and captcha answers; a
 * caller fills a LoginSuccess, and each builder returns a new MsgNyx by value.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "corvelle/auth/ErreurAuthentification.h"
#include "corvelle/reseau/MsgNyx.h"

// Failure codes of (26, 12): the client's own table.
using AuthError = ErreurAuthentification;

// (26, 2).
struct LoginSuccess {
    std::int32_t playerId = 0;
    std::string playerName;  // "name#tag"
    std::int32_t playTime = 0;
    std::uint8_t community = 0;
    std::int32_t playerCode = 0;
    bool guest = false;
    // Sent as a count followed by one byte per entry, in this order.
    std::vector<std::uint8_t> rights;
    bool publicRight = false;
    std::uint16_t maxChatLength = 0;
};

MsgNyx buildLoginSuccess(const LoginSuccess& success);
MsgNyx buildLoginFailure(AuthError error);  // (26, 12), no suggestion, no cookie
MsgNyx buildCaptcha(std::span<const std::uint8_t> compressedPicture);  // (26, 20)
