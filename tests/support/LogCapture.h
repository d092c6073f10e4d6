#pragma once
// Captures what is logged while it lives, instead of printing it: the default
// logger is swapped for one that keeps each message's text (no pattern) at the
// level the default logger had.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace spdlog {
class logger;
}

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> messages() const;
    // Every message, one per line, for failure output and searching.
    std::string text() const;
    bool contains(std::string_view part) const;

    struct Store {
        mutable std::mutex mutex;
        std::vector<std::string> messages;
    };

private:
    std::shared_ptr<Store> store_;
    std::shared_ptr<spdlog::logger> previous_;
};
