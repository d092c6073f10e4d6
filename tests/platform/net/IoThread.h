#pragma once
// An io_context running on a thread of its own, for the loopback test servers:
// they must answer while the test's loop thread is busy.
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace platform::test {

class IoThread {
public:
    IoThread() : thread_([this] { io_.run(); }) {}
    ~IoThread() { stop(); }

    boost::asio::io_context& io() { return io_; }

    // Joins the thread; the servers' sockets may be destroyed afterwards.
    void stop()
    {
        if (!thread_.joinable()) return;
        io_.stop();
        thread_.join();
    }

private:
    boost::asio::io_context io_;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_{io_.get_executor()};
    std::thread thread_;
};

}  // namespace platform::test
