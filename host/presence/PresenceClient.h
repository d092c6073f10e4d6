#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "host/presence/IpcChannel.h"

namespace host::presence {

// One connection to the Discord desktop client: the handshake, then activity
// frames whose replies are not read. Blocking; the caller serialises calls.
class PresenceClient {
public:
    explicit PresenceClient(std::string applicationId);

    // Opens the channel, sends the handshake and waits at most 2 s for its reply,
    // which must be a READY event in UTF-8 JSON; a close frame is a refusal. On
    // failure the channel is closed again.
    Failure connect();
    // activity: the activity object, or null to clear it.
    Failure sendActivity(const nlohmann::json& activity);

    // A whole frame: little-endian opcode and length, then the payload.
    static std::vector<std::uint8_t> frame(std::uint32_t opcode, const std::string& payload);
    // A fresh random version-4 UUID, lower-case and hyphenated; nullopt when the
    // cryptographic random source fails.
    static std::optional<std::string> nonce();

private:
    Failure readReply();

    std::string applicationId_;
    IpcChannel channel_;
};

}  // namespace host::presence
