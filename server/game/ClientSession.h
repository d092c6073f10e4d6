#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/game/PingWatch.h"
#include "server/game/Player.h"
#include "server/game/RateWindow.h"
#include "server/i18n/Languages.h"
#include "server/protocol/SessionRequests.h"

class Connection;
class MsgNyx;

// Everything the server knows about one connected client. Messages sent to it
// are gathered and leave as one frame at the next flush().
class ClientSession {
public:
    using Clock = std::chrono::steady_clock;

    ClientSession(std::shared_ptr<Connection> connection, Clock::time_point now);

    std::uint32_t number() const { return number_; }
    Connection& connection() { return *connection_; }

    void send(const MsgNyx& message);
    void flush();
    void close(std::uint16_t closeCode, std::string_view reason);  // flushes first; once
    bool closing() const { return closing_; }

    enum class Sequence { Expected, FirstMismatch, Mismatch };
    // Checks the sequence byte; the count then follows the client's.
    Sequence acceptSequence(std::uint8_t sequence);

    void heard(Clock::time_point now) { lastHeard_ = now; }
    Clock::time_point lastHeard() const { return lastHeard_; }

    const std::optional<Handshake>& handshake() const { return handshake_; }
    void setHandshake(Handshake handshake) { handshake_ = std::move(handshake); }
    const LanguageInfo& language() const { return *language_; }
    void setLanguage(const LanguageInfo& language) { language_ = &language; }

    const Player* player() const { return player_ ? &*player_ : nullptr; }
    void logIn(Player player) { player_ = std::move(player); }
    void moveToRoom(std::string room) { player_->room = std::move(room); }  // logged in only

    // The captcha answer is single-use: taking it forgets it.
    void rememberCaptcha(std::string answer) { captcha_ = std::move(answer); }
    std::optional<std::string> takeCaptcha() { return std::exchange(captcha_, std::nullopt); }

    RateWindow& creationAttempts() { return creationAttempts_; }
    RateWindow& loginFailures() { return loginFailures_; }
    // A password of this client is being checked or sealed off the loop; it
    // may have one such request at a time.
    bool& passwordPending() { return passwordPending_; }
    std::optional<Clock::time_point>& lastChat() { return lastChat_; }
    PingWatch& ping() { return ping_; }
    // Asked for the server's load figures (the client's statistics panel).
    bool& statistics() { return statistics_; }
    std::uint16_t& previousCode() { return previousCode_; }

private:
    std::shared_ptr<Connection> connection_;
    std::uint32_t number_;
    std::vector<std::uint8_t> outgoing_;
    bool closing_ = false;
    int expectedSequence_ = 0;
    bool sequenceMismatched_ = false;
    Clock::time_point lastHeard_;
    std::optional<Handshake> handshake_;
    const LanguageInfo* language_;
    std::optional<Player> player_;
    std::optional<std::string> captcha_;
    RateWindow creationAttempts_{5, std::chrono::minutes(1)};
    RateWindow loginFailures_{5, std::chrono::minutes(1)};
    bool passwordPending_ = false;
    std::optional<Clock::time_point> lastChat_;
    PingWatch ping_;
    std::uint16_t previousCode_ = 0;
    bool statistics_ = false;
};
