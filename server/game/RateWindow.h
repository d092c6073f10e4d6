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
        if (full(now)) return false;
        record(now);
        return true;
    }

    // For limits on outcomes (failures) known only after the attempt: ask
    // full() before, record() after.
    bool full(Clock::time_point now) {
        forgetBefore(now);
        return events_.size() >= limit_;
    }
    void record(Clock::time_point now) {
        events_.push_back(now);
        if (events_.size() > limit_) events_.pop_front();  // the newest `limit` decide; memory stays bounded
    }
    bool quiet(Clock::time_point now) {
        forgetBefore(now);
        return events_.empty();
    }

private:
    void forgetBefore(Clock::time_point now) {
        while (!events_.empty() && now - events_.front() >= window_) events_.pop_front();
    }

    std::size_t limit_;
    Clock::duration window_;
    std::deque<Clock::time_point> events_;
};
