#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "host/presence/IpcChannel.h"
#include "host/presence/PresenceArgs.h"

namespace host::presence {

class PresenceClient;

// The presence slot and its commands. The slot fills at a successful connection
// and keeps that client while its writes succeed; a failed attempt or a failed
// write leaves it empty, so the next update connects again. Blocking (up to 2 s for a handshake);
// safe to call from any thread, one command at a time under the slot's lock.
class PresenceBridge {
public:
    // report receives the lines of each update that was written to Discord.
    PresenceBridge(std::string applicationId, std::function<void(const std::string&)> report);
    ~PresenceBridge();

    // "discord connect failed: ..." or "set activity failed: ..." on failure.
    Failure setPresence(const PresenceArgs& args);
    // Never connects and never fails.
    void clearPresence();

    // Writes to standard output and flushes.
    static void writeToStdout(const std::string& text);

private:
    std::string applicationId_;
    std::function<void(const std::string&)> report_;
    std::mutex lock_;
    std::unique_ptr<PresenceClient> slot_;
};

}  // namespace host::presence
