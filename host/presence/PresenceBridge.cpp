/*
 * Keeps one connected client in a slot and sends presence updates through it, connecting on
 * demand. The lock covers the handshake and the writes, so other callers wait meanwhile.
 */
#include "host/presence/PresenceBridge.h"

#include <cstdio>

#include "host/presence/IpcErrors.h"
#include "host/presence/PresenceClient.h"

namespace host::presence {

PresenceBridge::PresenceBridge(std::string applicationId, std::function<void(const std::string&)> report)
    : applicationId_(std::move(applicationId)), report_(std::move(report)) {}

// Defined here because destroying slot_ needs the complete PresenceClient, which the header just
// declares.
PresenceBridge::~PresenceBridge() = default;

Failure PresenceBridge::setPresence(const PresenceArgs& args) {
    {
        std::lock_guard hold(lock_);
        if (!slot_) {
            auto client = std::make_unique<PresenceClient>(applicationId_);
            if (auto failure = client->connect()) return "discord connect failed: " + *failure;
            slot_ = std::move(client);
        }
    }
    std::lock_guard hold(lock_);
    // The lock was released after the connection step, so another thread's clearPresence may have
    // emptied the slot in between.
    if (!slot_) return "set activity failed: " + std::string(kNotConnected);
    if (auto failure = slot_->sendActivity(args.activity())) {
        slot_.reset();  // the channel is dead: the next update connects afresh
        return "set activity failed: " + *failure;
    }
    // Runs with the lock held, so a report function that calls back into this bridge would
    // deadlock.
    if (report_) report_(args.report());  // only an update that was written
    return std::nullopt;
}

void PresenceBridge::clearPresence() {
    std::lock_guard hold(lock_);
    if (slot_ && slot_->sendActivity(nullptr)) slot_.reset();
}

void PresenceBridge::writeToStdout(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace host::presence
