/*
 * Drives the event loop against the real clock to pin down how timers, posted work and the ways of
 * running it behave. Callbacks capture the test's locals by reference and record what ran, and the
 * test then compares that record with the expected order, count or time. Where runUntil is used,
 * its time limit turns a missing callback into a failed expectation; plain run() relies on a timer
 * that calls stop(). The tests assert lower time bounds exactly and keep upper ones loose, since a
 * busy machine can delay a callback but must not make it early.
 */
#include "platform/app/EventLoop.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Spins on the loop's own clock without running the loop, so a callback that calls this holds up
// the other callbacks for that long.
void busyFor(EventLoop& loop, std::int64_t ms)
{
    const auto until = loop.nowMs() + ms;
    while (loop.nowMs() < until) std::this_thread::yield();
}

TEST(EventLoopTimers, FireInDueOrderThenCreationOrderAfterPostedWork)
{
    EventLoop loop;
    std::string order;
    // Created out of due order on purpose: 'd' comes first but is due last, and 'b' and 'c' share
    // a delay, so creation order alone separates them.
    loop.setTimeout(40, [&] { order += 'd'; });
    loop.setTimeout(10, [&] { order += 'b'; });
    loop.setTimeout(10, [&] { order += 'c'; });
    loop.setTimeout(0, [&] { order += 'a'; });
    loop.post([&] { order += 'p'; });
    // The predicate ends the run as soon as five letters are in; 5000 ms is just the limit for a
    // failing run.
    ASSERT_TRUE(loop.runUntil([&] { return order.size() == 5; }, 5000));
    EXPECT_EQ(order, "pabcd");
}

TEST(EventLoopTimers, NegativeDelayCountsAsZero)
{
    EventLoop loop;
    bool fired = false;
    loop.setTimeout(-50, [&] { fired = true; });
    // A single turn with no waiting has to be enough, so the timer must already be due when it is
    // created.
    loop.poll();
    EXPECT_TRUE(fired);
}

TEST(EventLoopTimers, ClearingStopsATimerEvenFromInsideACallback)
{
    EventLoop loop;
    int intervalRuns = 0;
    bool clearedFired = false;
    bool victimFired = false;
    bool finished = false;

    const TimerId cleared = loop.setTimeout(20, [&] { clearedFired = true; });
    loop.clearTimer(cleared);

    TimerId interval = 0;
    // The id is captured by reference because it is known only after setInterval returns, which is
    // before the first firing.
    interval = loop.setInterval(5, [&] {
        if (++intervalRuns == 3) loop.clearTimer(interval);
    });

    // Both due in the same turn: the first clears the second before it runs.
    TimerId victim = 0;
    loop.setTimeout(30, [&] { loop.clearTimer(victim); });
    victim = loop.setTimeout(30, [&] { victimFired = true; });

    // Due well after the others, so the timers at 20 and 30 ms have had their chance to fire
    // wrongly, and the 5 ms interval its chance to run a fourth time.
    loop.setTimeout(100, [&] { finished = true; });
    ASSERT_TRUE(loop.runUntil([&] { return finished; }, 5000));

    EXPECT_FALSE(clearedFired);
    EXPECT_EQ(intervalRuns, 3);
    EXPECT_FALSE(victimFired);

    // Unknown, fired and already cleared ids are ignored.
    loop.clearTimer(0);
    loop.clearTimer(987654);
    loop.clearTimer(cleared);
    loop.clearTimer(interval);
}

TEST(EventLoopTimers, IntervalKeepsItsCadenceWhenCallbacksTakeTime)
{
    EventLoop loop;
    constexpr std::int64_t period = 60;
    constexpr std::int64_t work = 40;
    constexpr int firings = 8;
    std::vector<std::int64_t> at;
    const std::int64_t start = loop.nowMs();
    TimerId id = 0;
    id = loop.setInterval(period, [&] {
        // Taken before the work starts, so the list holds the start of each firing and not its
        // end.
        at.push_back(loop.nowMs());
        busyFor(loop, work);
        if (static_cast<int>(at.size()) == firings) loop.clearTimer(id);
    });
    ASSERT_TRUE(loop.runUntil([&] { return static_cast<int>(at.size()) == firings; }, 10000));

    for (int k = 0; k < firings; ++k) {
        SCOPED_TRACE("firing " + std::to_string(k + 1));
        // The first firing is due 60 ms after the start and the eighth 480 ms after it. The start
        // was read before the interval was set, so a slow setup cannot break this bound.
        EXPECT_GE(at[k], start + (k + 1) * period);  // never early
    }
    // Scheduling from the end of each callback would stretch every step to period + work.
    EXPECT_LT(at.back() - at.front(), (firings - 1) * period + (firings - 1) * work / 2);
}

// Work added during a turn waits for the next one, so it cannot starve the loop.
TEST(EventLoopTurns, WorkAddedDuringATurnRunsOnceEachTurn)
{
    // Each case starts work that renews itself through `again`, which the test keeps alive.
    using Again = std::function<void()>;
    struct Case {
        const char* name;
        std::function<void(EventLoop&, int&, Again&)> start;
    };
    const std::vector<Case> cases = {
        {"zero interval",
         [](EventLoop& loop, int& runs, Again&) { loop.setInterval(0, [&runs] { ++runs; }); }},
        {"post that posts again",
         [](EventLoop& loop, int& runs, Again& again) {
             // Captures `again` by reference, since the function is still empty while this lambda
             // is being built; a copy taken here would stay empty.
             again = [&loop, &runs, &again] {
                 ++runs;
                 loop.post(again);
             };
             loop.post(again);
         }},
        {"zero timeout that sets another",
         [](EventLoop& loop, int& runs, Again& again) {
             again = [&loop, &runs, &again] {
                 ++runs;
                 loop.setTimeout(0, again);
             };
             loop.setTimeout(0, again);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the loop and so destroyed after it: work still queued at the end of the
        // case refers to this function.
        Again again;
        EventLoop loop;
        int runs = 0;
        c.start(loop, runs, again);
        // One poll is one turn. If renewed work ran in the turn that added it, this call would
        // count past 1 or not return at all.
        loop.poll();
        EXPECT_EQ(runs, 1);
        loop.poll();
        EXPECT_EQ(runs, 2);

        // run() still gets to a later timer.
        bool later = false;
        loop.setTimeout(20, [&] {
            later = true;
            loop.stop();
        });
        // Has no time limit of its own: the timer above ends it, and can do so only if the
        // renewing work leaves it a turn.
        loop.run();
        EXPECT_TRUE(later);
        EXPECT_GT(runs, 2);
    }
}

TEST(EventLoopTurns, RunUntilGivesUpAtItsTimeOutAndStopEndsRun)
{
    EventLoop loop;
    const auto start = loop.nowMs();
    // The predicate cannot become true, so the time limit alone ends the run and the result is
    // false.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 50));
    EXPECT_GE(loop.nowMs() - start, 50);

    bool later = false;
    // Stops the loop long before the 200 ms timer is due; that timer must stay pending instead of
    // being dropped, because the last check waits for it.
    loop.setTimeout(5, [&] { loop.stop(); });
    loop.setTimeout(200, [&] { later = true; });
    loop.run();
    EXPECT_FALSE(later);

    // A later run picks up where the loop stopped.
    EXPECT_TRUE(loop.runUntil([&] { return later; }, 5000));
}

TEST(EventLoopTurns, AThrowingCallbackDoesNotStopTheLoop)
{
    EventLoop loop;
    bool next = false;
    // Both kinds of callback throw, before the 1 ms timer is due. An exception that left runUntil
    // would fail the test before `next` is set.
    loop.post([] { throw std::runtime_error("posted"); });
    loop.setTimeout(0, [] { throw std::runtime_error("timer"); });
    loop.setTimeout(1, [&] { next = true; });
    EXPECT_TRUE(loop.runUntil([&] { return next; }, 5000));
}

TEST(EventLoopTurns, WaitForReturnsWhenATimerIsDue)
{
    EventLoop loop;
    const auto start = loop.nowMs();  // before the timer: its due time is counted in whole milliseconds
    loop.setTimeout(20, [] {});
    loop.waitFor(5000);
    const auto waited = loop.nowMs() - start;
    EXPECT_GE(waited, 20);
    // Being far under the 5000 ms limit shows that the timer ended the wait.
    EXPECT_LT(waited, 5000);
}

}  // namespace
}  // namespace platform
