/*
 * Speaks the presence protocol over an IpcChannel: JSON payloads behind an eight-byte header.
 * connect opens the channel, writes the handshake and has readReply judge the answer; it must
 * succeed before sendActivity can write. One steady-clock deadline covers the reply's header and
 * payload together. Errors come back as texts, and the first one ends the sequence.
 */
#include "host/presence/PresenceClient.h"

#include <array>
#include <cstdio>

#include <openssl/rand.h>
#ifdef _WIN32
#define NOMINMAX
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "host/presence/IpcErrors.h"
#include "host/presence/Utf8Text.h"

namespace host::presence {

namespace {

constexpr std::uint32_t kHandshake = 0, kFrame = 1, kClose = 2;
constexpr std::size_t kMaxReply = 1u << 20;  // a handshake reply is about a kilobyte
constexpr auto kReplyWait = std::chrono::seconds(2);

std::uint32_t readLe32(const std::uint8_t* p) {
    // Each byte is widened before its shift, since a plain int could not hold a top byte of 0x80
    // or more moved up by 24. The bytes 2c 01 00 00 give 44 + 256 = 300.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::string dump(const nlohmann::json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int processId() {
#ifdef _WIN32
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(::getpid());
#endif
}

}  // namespace

PresenceClient::PresenceClient(std::string applicationId) : applicationId_(std::move(applicationId)) {}

std::vector<std::uint8_t> PresenceClient::frame(std::uint32_t opcode, const std::string& payload) {
    std::vector<std::uint8_t> bytes(8 + payload.size());
    const auto length = static_cast<std::uint32_t>(payload.size());
    // Opcode 1 with a 300-byte payload gives the header 01 00 00 00 2c 01 00 00, whatever the
    // machine's byte order.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(opcode >> (8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    std::copy(payload.begin(), payload.end(), bytes.begin() + 8);
    return bytes;
}

std::optional<std::string> PresenceClient::nonce() {
    std::array<std::uint8_t, 16> b{};
    if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) return std::nullopt;
    // These two lines set the version and variant bits and keep the rest random: 0xe7 in b[6]
    // becomes 0x47, and 0x3c in b[8] becomes 0xbc.
    b[6] = (b[6] & 0x0f) | 0x40;
    b[8] = (b[8] & 0x3f) | 0x80;
    // 32 digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

Failure PresenceClient::connect() {
    Failure failure = channel_.open();
    if (!failure) failure = channel_.write(frame(kHandshake, dump({{"v", 1}, {"client_id", applicationId_}})));
    if (!failure) failure = readReply();
    if (failure) channel_.close();
    return failure;
}

// Discord answers a good handshake with a READY event, and a refused one (an
// unknown application, a wrong version) with a close frame and its reason.
Failure PresenceClient::readReply() {
    const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
    std::array<std::uint8_t, 8> header{};
    if (auto failure = channel_.read(header, deadline)) return failure;
    const std::uint32_t opcode = readLe32(header.data());
    const std::uint32_t length = readLe32(header.data() + 4);
    // Tested before the allocation, because the length comes from the peer and could otherwise ask
    // for nearly 4 GiB.
    if (length > kMaxReply) return std::string(kDecodeHeader);
    std::vector<std::uint8_t> payload(length);
    if (auto failure = channel_.read(payload, deadline)) return failure;
    if (!isValidUtf8(payload)) return std::string(kBadUtf8);
    // With exceptions turned off, a parse error gives a discarded value, tested next.
    const auto reply = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    if (reply.is_discarded()) return std::string(kBadJson);
    if (opcode == kClose) {
        // A reply that is not an object is treated as having no message, and is then quoted whole
        // as the reason.
        const auto message = reply.is_object() ? reply.find("message") : reply.end();
        return "Discord closed the connection: " + (message != reply.end() && message->is_string()
                                                        ? message->get<std::string>()
                                                        : dump(reply));
    }
    const auto event = reply.is_object() ? reply.find("evt") : reply.end();
    if (opcode != kFrame || event == reply.end() || *event != "READY") return std::string(kNotReady);
    return std::nullopt;
}

Failure PresenceClient::sendActivity(const nlohmann::json& activity) {
    const auto id = nonce();
    if (!id) return "no random source for the nonce";
    nlohmann::json message{{"cmd", "SET_ACTIVITY"},
                           {"args", {{"pid", processId()}, {"activity", activity}}},
                           {"nonce", *id}};
    // Success means the frame was written, not that Discord accepted the activity.
    return channel_.write(frame(kFrame, dump(message)));
}

}  // namespace host::presence
