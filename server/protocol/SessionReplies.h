#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "corvelle/reseau/MsgNyx.h"

// The activity shown by the player's desktop presence.
struct Presence {
    std::string details;
    std::string state;
    std::string largeText;
    std::string smallText;
    std::string partyId;
    std::int32_t partySize = 0;
    std::int32_t partyMax = 0;
    std::string joinSecret;
};

MsgNyx buildWelcome(std::int32_t playerCount, std::string_view defaultLanguage, std::string_view country);  // (26, 3)
MsgNyx buildPing(std::int8_t code);                                   // (28, 6)
MsgNyx buildShutdownNotice(std::int32_t milliseconds);                // (28, 88)
MsgNyx buildPresence(const Presence& presence);                      // (66, 99)

// One bar of the statistics panel: a duration in ms and a second figure.
struct ServerStatistic {
    std::string name;
    std::string label;
    std::int32_t colour = 0;  // 0xRRGGBB
    std::int32_t value = 0;
    std::int32_t labelValue = 0;
};

// One point of a named curve of the statistics panel.
struct ServerCurvePoint {
    std::string name;
    std::int32_t colour = 0;
    std::int32_t value = 0;
};

MsgNyx buildServerStatistic(const ServerStatistic& statistic);      // 0xFFC1
MsgNyx buildServerCurve(const ServerCurvePoint& point);             // 0xFFC2
