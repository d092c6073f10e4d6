/*
 * Runs jobs one at a time on a single-thread pool and posts each outcome back to the event loop.
 * The pending count rises in submit() and falls in the posted handler, both on the loop thread, so
 * it needs no lock.
 */
#include "server/app/WorkerThread.h"

#include <exception>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/app/Log.h"

struct WorkerThread::Impl {
    explicit Impl(boost::asio::io_context& loop) : loop(loop) {}

    boost::asio::io_context& loop;
    boost::asio::thread_pool pool{1};
    std::size_t pending = 0;  // loop thread only
};

WorkerThread::WorkerThread(boost::asio::io_context& loop) : impl_(std::make_unique<Impl>(loop)) {}

WorkerThread::~WorkerThread() {
    impl_->pool.stop();
    impl_->pool.join();
}

void WorkerThread::submit(Job job) {
    ++impl_->pending;
    // A raw pointer is enough here because the destructor joins the pool before the Impl goes.
    boost::asio::post(impl_->pool, [impl = impl_.get(), job = std::move(job)] {
        Completion done;
        std::string failure;
        try {
            done = job();
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown exception";
        }
        // Logged on the loop: the worker touches nothing shared.
        boost::asio::post(impl->loop, [impl, done = std::move(done), failure = std::move(failure)] {
            --impl->pending;
            if (!failure.empty()) server_log::get("worker")->error("job failed: {}", failure);
            // Empty after a failed job, and also when a job has nothing left to do on the loop.
            if (!done) return;
            try {
                done();
            } catch (const std::exception& e) {
                server_log::get("worker")->error("completion failed: {}", e.what());
            }
        });
    });
}

std::size_t WorkerThread::pending() const { return impl_->pending; }
