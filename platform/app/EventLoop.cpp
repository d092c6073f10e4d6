/*
 * Drives sockets, posted work and timers on one thread around a single Asio io_context. turn()
 * delivers what is ready without blocking; wait() then sleeps inside the io_context until a socket
 * event, the next timer or the caller's limit. run() and runUntil() alternate the two, while
 * poll() and waitFor() offer the same halves to an outer loop. Timers sit in a map by id and in a
 * set ordered by due time, which must be kept in step.
 */
#include "platform/app/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <spdlog/spdlog.h>

#include "platform/app/AsioContext.h"
#include "platform/app/Clock.h"

namespace platform {
namespace {

// About a century: keeps due + period far from overflow.
constexpr std::int64_t kMaxDelayMs = std::int64_t{100} * 365 * 24 * 3600 * 1000;

std::int64_t clampDelay(std::int64_t ms) { return std::clamp<std::int64_t>(ms, 0, kMaxDelayMs); }

template <class Fn>
void guarded(const char* what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        spdlog::error("[app] uncaught exception in {}: {}", what, e.what());
    } catch (...) {
        spdlog::error("[app] uncaught exception in {}", what);
    }
}

}  // namespace

struct EventLoop::Impl {
    struct Timer {
        std::int64_t due;
        std::int64_t period;  // < 0 for a one-shot timer
        std::shared_ptr<std::function<void()>> fn;  // shared: the callback may clear its own timer
    };

    boost::asio::io_context io{1};
    // The loop lives until stop(), not until it runs out of socket work.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::unordered_map<TimerId, Timer> timers;
    // clear() rebuilds the key from Timer::due, so due must not change while its entry is queued.
    std::set<std::pair<std::int64_t, TimerId>> queue;  // (due, id): due order, then creation order
    TimerId lastId = 0;
    std::vector<std::function<void()>> posted;
    bool stopRequested = false;

    TimerId add(std::int64_t ms, std::int64_t period, std::function<void()> fn)
    {
        // Counting up before use makes the first id 1, which keeps 0 invalid.
        const TimerId id = ++lastId;
        const std::int64_t due = monotonicMs() + clampDelay(ms);
        timers.emplace(id, Timer{due, period, std::make_shared<std::function<void()>>(std::move(fn))});
        queue.emplace(due, id);
        return id;
    }

    void clear(TimerId id)
    {
        auto it = timers.find(id);
        if (it == timers.end()) return;
        // The entry may already be gone when a callback of fireDueTimers() clears a timer of the
        // same batch; erasing an absent key does nothing.
        queue.erase({it->second.due, id});
        timers.erase(it);
    }

    void turn()
    {
        pollIo();
        runPosted();
        fireDueTimers();
    }

    void pollIo()
    {
        if (io.stopped()) io.restart();
        // poll() gives up at a throwing handler; the handlers behind it still run.
        for (bool threw = true; threw;) {
            threw = false;
            guarded("socket completion", [&] {
                // Stays true when a handler throws, because the reset after poll() is then
                // skipped, and the outer loop polls again.
                threw = true;
                io.poll();
                threw = false;
            });
        }
    }

    void runPosted()
    {
        // Emptying posted first lets a callback call post() without changing the vector being
        // walked.
        auto batch = std::exchange(posted, {});
        for (auto& fn : batch)
            if (fn) guarded("posted work", fn);
    }

    void fireDueTimers()
    {
        const std::int64_t now = monotonicMs();
        // Ids are gathered before any callback runs, since callbacks may add or clear timers and
        // so change the queue.
        std::vector<TimerId> due;
        while (!queue.empty() && queue.begin()->first <= now) {
            due.push_back(queue.begin()->second);
            queue.erase(queue.begin());
        }
        for (TimerId id : due) {
            auto it = timers.find(id);
            if (it == timers.end()) continue;  // cleared by an earlier callback of this turn
            auto fn = it->second.fn;
            // The timer is erased or rescheduled before its callback runs, so the callback finds
            // the map and the queue in agreement.
            if (it->second.period < 0) {
                timers.erase(it);
            } else {
                it->second.due = nextDue(it->second, now);
                queue.emplace(it->second.due, id);
            }
            if (*fn) guarded("timer", *fn);
        }
    }

    static std::int64_t nextDue(const Timer& t, std::int64_t now)
    {
        if (t.period == 0) return now;  // due again, but only at the next turn
        std::int64_t next = t.due + t.period;
        // Skips missed firings in one step. With due 100, period 50 and now 270, next starts at
        // 150; 120 / 50 + 1 = 3 periods bring it to 300. When next equals now, one period is
        // added, so the result is later than now.
        if (next <= now) next += ((now - next) / t.period + 1) * t.period;
        return next;
    }

    // Absolute monotonic ms when the loop has timer or posted work, or -1.
    std::int64_t nextWork() const
    {
        // 0 counts as already past, so wait() returns without blocking.
        if (!posted.empty()) return 0;
        return queue.empty() ? -1 : queue.begin()->first;
    }

    // Waits for a socket event until `until` (absolute ms, -1 for no limit) or the next timer.
    void wait(std::int64_t until)
    {
        const std::int64_t work = nextWork();
        if (work >= 0 && (until < 0 || work < until)) until = work;
        if (io.stopped()) io.restart();
        if (until < 0) {
            // The work guard makes run_one() block here even when no socket work is outstanding.
            guarded("socket completion", [&] { io.run_one(); });
            return;
        }
        if (until <= monotonicMs()) return;
        // monotonicMs() counts from the steady clock's own epoch, so its value converts straight
        // back to a time point.
        const std::chrono::steady_clock::time_point at{std::chrono::milliseconds(until)};
        guarded("socket completion", [&] { io.run_one_until(at); });
    }
};

EventLoop::EventLoop() : impl_(std::make_unique<Impl>()) {}

EventLoop::~EventLoop()
{
    impl_->work.reset();
}

TimerId EventLoop::setTimeout(std::int64_t ms, std::function<void()> fn)
{
    return impl_->add(ms, -1, std::move(fn));
}

TimerId EventLoop::setInterval(std::int64_t ms, std::function<void()> fn)
{
    // Clamped here as well as in add(), because a negative period would mark the timer as
    // one-shot.
    const std::int64_t period = clampDelay(ms);
    return impl_->add(period, period, std::move(fn));
}

void EventLoop::clearTimer(TimerId id) { impl_->clear(id); }

void EventLoop::post(std::function<void()> fn) { impl_->posted.push_back(std::move(fn)); }

void EventLoop::run()
{
    // Drops a stop() left over from before this run.
    impl_->stopRequested = false;
    while (true) {
        impl_->turn();
        if (impl_->stopRequested) return;
        impl_->wait(-1);
        // A completion delivered inside wait() may have called stop(); without this test another
        // turn would run first.
        if (impl_->stopRequested) return;
    }
}

bool EventLoop::runUntil(const std::function<bool()>& done, std::int64_t timeoutMs)
{
    impl_->stopRequested = false;
    const std::int64_t deadline = nowMs() + clampDelay(timeoutMs);
    while (true) {
        impl_->turn();
        // Tested before the deadline, so a condition met in the last turn still counts, and a
        // timeout of 0 still gets one turn.
        if (done()) return true;
        if (impl_->stopRequested || nowMs() >= deadline) return false;
        impl_->wait(deadline);
        if (done()) return true;
        if (impl_->stopRequested) return false;
    }
}

void EventLoop::poll() { impl_->turn(); }

void EventLoop::waitFor(std::int64_t maxMs)
{
    impl_->wait(nowMs() + clampDelay(maxMs));
}

void EventLoop::stop() { impl_->stopRequested = true; }

std::int64_t EventLoop::nowMs() const { return monotonicMs(); }

boost::asio::io_context& asioContext(EventLoop& loop) { return loop.impl().io; }

}  // namespace platform
