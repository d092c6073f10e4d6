#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace host::presence {

// An error text of the presence protocol, or nothing on success.
using Failure = std::optional<std::string>;

// Discord's local channel: a Unix socket on Linux and macOS, a named pipe on
// Windows. Blocking calls; never raises SIGPIPE. One owner at a time.
class IpcChannel {
public:
    IpcChannel();
    ~IpcChannel();
    IpcChannel(const IpcChannel&) = delete;
    IpcChannel& operator=(const IpcChannel&) = delete;

    // The addresses tried, in order (socket paths or pipe names).
    static std::vector<std::string> candidates();

    // Closes any channel held, then opens the first candidate that answers.
    Failure open();
    bool isOpen() const;
    void close();

    // Writes all of bytes in one call where the system allows, so a peer that
    // reads a frame at once gets it whole.
    Failure write(std::span<const std::uint8_t> bytes);
    // Reads exactly out.size() bytes, failing once the deadline has passed.
    Failure read(std::span<std::uint8_t> out, std::chrono::steady_clock::time_point deadline);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::presence
