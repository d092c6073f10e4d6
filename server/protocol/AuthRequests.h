#pragma once
#include <cstdint>
#include <string>

class MsgNyx;

// Authentication kinds of the login request.
enum class AuthKind : std::uint8_t { NORMAL = 0, KONGREGATE, ARMORGAMES, G2A, STEAM, GOOGLE, FACEBOOK };

// (26, 8). `password` is the client's hash form, or empty for a guest.
struct LoginRequest {
    std::string name;
    std::string password;
    std::uint8_t kind = 0;
};

// (26, 7).
struct CreateAccountRequest {
    std::string name;
    std::string password;
    std::string mail;
    std::string captcha;
};

LoginRequest readLogin(MsgNyx& body);
CreateAccountRequest readCreateAccount(MsgNyx& body);
