#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/game/RateWindow.h"

// Failed logins by account name, counted whether or not the account exists,
// so that being throttled says nothing about which names are taken. Loop
// thread only.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t FAILURES_PER_NAME = 10;
    static constexpr auto NAME_WINDOW = std::chrono::minutes(10);

    bool blocked(std::string_view name, Clock::time_point now);
    void failed(std::string_view name, Clock::time_point now);

private:
    void forgetQuietNames(Clock::time_point now);

    std::unordered_map<std::string, RateWindow> byName_;
};
