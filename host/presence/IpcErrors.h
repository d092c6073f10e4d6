/*
 * Holds the error texts shared by both channel implementations, the client and the bridge.
 */
#pragma once
#include <string_view>

namespace host::presence {

// The presence protocol's error texts, as they follow "discord connect failed: "
// or "set activity failed: ".
inline constexpr std::string_view kDecodeHeader = "failed to decode header";
inline constexpr std::string_view kBadUtf8 = "failed to recieve valid UTF-8 response";
inline constexpr std::string_view kBadJson = "failed to parse response json";
inline constexpr std::string_view kConnectFailed = "failed to connect to IPC socket";
// Also used by the bridge when its slot was emptied before the activity could be sent.
inline constexpr std::string_view kNotConnected = "not connected to IPC socket";
inline constexpr std::string_view kReadFailed = "failed to read to IPC socket";
inline constexpr std::string_view kWriteFailed = "failed to write to IPC socket";
// The "2 seconds" is fixed text; the wait itself is kReplyWait in PresenceClient.cpp, so change
// both together.
inline constexpr std::string_view kReplyTimedOut = "no handshake reply from Discord within 2 seconds";
inline constexpr std::string_view kNotReady = "Discord did not answer the handshake with READY";

}  // namespace host::presence
