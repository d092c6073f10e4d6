#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host::presence {

// The arguments of the set_presence command, member names as the client sends them.
struct PresenceArgs {
    std::string details;
    std::string state;
    std::string largeText;
    std::string smallText;   // blank: no small image
    std::string partyId;     // blank: no party
    std::int32_t partySize = 0;
    std::int32_t partyMax = 0;  // 0 or less: no party
    std::string joinSecret;  // blank: no join button

    // Every member is required, with its exact type; nullopt with the failing
    // member named in error otherwise.
    static std::optional<PresenceArgs> fromJson(const nlohmann::json& args, std::string& error);

    // The activity object for Discord. Blank tests never alter what is sent.
    nlohmann::json activity() const;

    // The nine lines written after a successful update, each ending in "\n". The
    // join secret lets anyone who reads it ask to join, so only its presence shows.
    std::string report() const;
};

}  // namespace host::presence
