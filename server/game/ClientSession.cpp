/*
 * Gathers a client's messages in one buffer until a flush sends them, and refuses new ones once
 * the session is closing.
 */
#include "server/game/ClientSession.h"

#include "corvelle/reseau/MsgNyx.h"
#include "server/net/Connection.h"
#include "server/protocol/Framing.h"

ClientSession::ClientSession(std::shared_ptr<Connection> connection, Clock::time_point now)
    : connection_(std::move(connection)), number_(connection_->id()), lastHeard_(now), language_(&defaultLanguage()) {}

void ClientSession::send(const MsgNyx& message) {
    if (!closing_) appendServerMessage(outgoing_, message);
}

void ClientSession::flush() {
    if (outgoing_.empty()) return;
    connection_->send(std::move(outgoing_));
    // A moved-from vector has unspecified contents, so it is emptied before being used again.
    outgoing_.clear();
}

void ClientSession::close(std::uint16_t closeCode, std::string_view reason) {
    if (closing_) return;
    flush();
    closing_ = true;
    connection_->close(closeCode, reason);
}

ClientSession::Sequence ClientSession::acceptSequence(std::uint8_t sequence) {
    bool expected = sequence == expectedSequence_;
    // Counting resumes from the client's byte, so one skipped number causes one mismatch and not a
    // run of them.
    expectedSequence_ = (sequence + 1) % SEQUENCE_CYCLE;
    if (expected) return Sequence::Expected;
    // The exchange returns the old flag, so only the first mismatch is reported as such.
    return std::exchange(sequenceMismatched_, true) ? Sequence::Mismatch : Sequence::FirstMismatch;
}
