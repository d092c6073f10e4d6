/*
 * Jobs and completions pass through two queues guarded by one mutex: submit() fills jobs_, work()
 * runs each job with the mutex released and moves its completion to finished_, and deliver()
 * empties that on the loop's thread. Only submit() and deliver() change pending_ and poll_, both
 * on the loop's thread, so these stay outside the lock.
 */
#include "host/BackgroundWorker.h"

#include <exception>

#include <spdlog/spdlog.h>

namespace host {

namespace {
// The loop cannot be woken from another thread, so finished work is collected
// on a short timer that runs only while something is pending.
constexpr std::int64_t kCollectEveryMs = 10;
}  // namespace

// thread_ is declared last, so the mutex and queues exist before work() uses them.
BackgroundWorker::BackgroundWorker(platform::EventLoop& loop) : loop_(loop), thread_([this] { work(); }) {}

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard hold(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
    loop_.clearTimer(poll_);
}

void BackgroundWorker::submit(Job job, Completion done) {
    {
        std::lock_guard hold(mutex_);
        jobs_.push_back({std::move(job), std::move(done)});
    }
    wake_.notify_one();
    if (pending_++ == 0) poll_ = loop_.setInterval(kCollectEveryMs, [this] { deliver(); });
}

void BackgroundWorker::work() {
    std::unique_lock hold(mutex_);
    while (true) {
        wake_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Task task = std::move(jobs_.front());
        jobs_.pop_front();
        hold.unlock();
        try {
            task.job();
        } catch (const std::exception& e) {
            spdlog::error("[host] background job failed: {}", e.what());
        }
        hold.lock();
        // A job that threw still gets here; otherwise pending_ would never return to zero and the
        // timer would keep running.
        finished_.push_back(std::move(task.done));
    }
}

void BackgroundWorker::deliver() {
    std::deque<Completion> ready;
    {
        std::lock_guard hold(mutex_);
        ready.swap(finished_);
    }
    pending_ -= static_cast<int>(ready.size());
    if (pending_ == 0) {
        loop_.clearTimer(poll_);
        poll_ = 0;
    }
    for (auto& done : ready)
        if (done) done();
}

}  // namespace host
