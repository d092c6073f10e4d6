#pragma once
#include <cstdint>
#include <optional>

// The ping last sent to one client and whether it was answered. A client
// that lets two ping intervals pass without answering is gone.
class PingWatch {
public:
    enum class Tick { SendPing, TimedOut };
    enum class Answer { Expected, WrongCode, Unasked };

    Tick onInterval() {
        if (awaiting_ && ++missed_ >= 2) return Tick::TimedOut;
        return Tick::SendPing;
    }

    void sent(std::int8_t code) { awaiting_ = code; }

    Answer onPong(std::int8_t code) {
        if (!awaiting_) return Answer::Unasked;
        if (*awaiting_ != code) return Answer::WrongCode;
        awaiting_.reset();
        missed_ = 0;
        return Answer::Expected;
    }

private:
    std::optional<std::int8_t> awaiting_;
    int missed_ = 0;
};
