#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/app/EventLoop.h"

namespace host {

// Runs blocking jobs one at a time, in order, on a thread of its own, and hands
// each result back on the loop's thread, so the frame loop never waits on them.
// submit() and the completions belong to the loop's thread. Destroying the worker
// waits for the job in progress, drops the others and calls no completion.
class BackgroundWorker {
public:
    using Job = std::function<void()>;        // runs on the worker thread
    using Completion = std::function<void()>; // runs on the loop thread after its job

    explicit BackgroundWorker(platform::EventLoop& loop);
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void submit(Job job, Completion done);
    // Jobs submitted whose completion has not run yet.
    int pending() const { return pending_; }

private:
    struct Task {
        Job job;
        Completion done;
    };
    void work();
    void deliver();

    platform::EventLoop& loop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Task> jobs_;
    std::deque<Completion> finished_;
    bool stopping_ = false;
    int pending_ = 0;
    platform::TimerId poll_ = 0;
    std::thread thread_;
};

}  // namespace host
