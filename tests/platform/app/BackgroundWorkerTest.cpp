/*
 * Checks that BackgroundWorker runs jobs away from the loop's thread and calls their completions
 * on it, in the order of submission. A completion can only run while runUntil() turns the loop, so
 * each test submits first and turns the loop afterwards. The loop is declared before the worker
 * that uses it, and so outlives it.
 */
#include "platform/app/BackgroundWorker.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(BackgroundWorker, JobsRunOffTheLoopAndCompleteOnItInOrder) {
    EventLoop loop;
    BackgroundWorker worker(loop);
    const auto loopThread = std::this_thread::get_id();
    std::string order;
    bool offLoop = true;
    for (char c : std::string("abc"))
        worker.submit([&, c] { offLoop = offLoop && std::this_thread::get_id() != loopThread; },
                      [&, c] {
                          EXPECT_EQ(std::this_thread::get_id(), loopThread);
                          order += c;
                      });
    // A job counts as pending until its completion has run, so this is 3 even if the jobs are
    // already done.
    EXPECT_EQ(worker.pending(), 3);
    EXPECT_TRUE(order.empty()) << "completed inside submit()";
    // No timer is pending: each finished job has to wake the waiting loop itself.
    ASSERT_TRUE(loop.runUntil([&] { return worker.pending() == 0; }, 5000));
    EXPECT_EQ(order, "abc");
    EXPECT_TRUE(offLoop);
}

TEST(BackgroundWorker, AThrowingJobStillCompletesAndAThrowingCompletionLosesOnlyItself) {
    EventLoop loop;
    BackgroundWorker worker(loop);
    int completed = 0;
    worker.submit([] { throw std::runtime_error("job"); }, [&] { ++completed; });
    worker.submit([] {}, [] { throw std::runtime_error("completion"); });
    worker.submit([] {}, [&] { ++completed; });
    ASSERT_TRUE(loop.runUntil([&] { return worker.pending() == 0; }, 5000));
    // The first and the third completion. The failed job still had its own called, and the
    // exception of the second did not stop the third.
    EXPECT_EQ(completed, 2);
}

TEST(BackgroundWorker, DestroyedWorkerCallsNothingBack) {
    EventLoop loop;
    std::atomic<bool> release{false};
    bool called = false;
    {
        BackgroundWorker worker(loop);
        worker.submit([] {}, [&] { called = true; });
        // Spins until released, so the worker is destroyed with one job done, one running and one
        // still waiting.
        worker.submit([&] { while (!release) std::this_thread::yield(); }, [&] { called = true; });
        worker.submit([] {}, [&] { called = true; });
        // The first job has finished and woken the loop; the worker goes before the loop turns.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Must come before the scope ends, so that the running job can finish.
        release = true;
    }
    // Turns the loop once the worker is gone, which gives a leftover wake-up the chance to call
    // back.
    loop.runUntil([] { return false; }, 100);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace platform
