#pragma once
#include <chrono>
#include <cstddef>
#include <deque>

// Allows at most `limit` events within any sliding `window`.
class RateWindow {
public:
    using Clock = std::chrono::steady_clock;
    RateWindow(std::size_t limit, Clock::duration window) : limit_(limit), window_(window) {}

    // Records the event when allowed.
    bool allow(Clock::time_point now) {
        while (!events_.empty() && now - events_.front() >= window_) events_.pop_front();
        if (events_.size() >= limit_) return false;
        events_.push_back(now);
        return true;
    }

private:
    std::size_t limit_;
    Clock::duration window_;
    std::deque<Clock::time_point> events_;
};
