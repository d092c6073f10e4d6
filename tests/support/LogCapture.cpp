/*
 * Swaps spdlog's default logger for one whose sink stores the text of each message, and puts the
 * previous logger back on destruction. The sink and the capture share ownership of the store, so a
 * logger still held elsewhere can write to it after the capture is gone.
 */
#include "support/LogCapture.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

namespace {

class StoreSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    explicit StoreSink(std::shared_ptr<LogCapture::Store> store) : store_(std::move(store)) {}

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        // The base sink is given a null mutex and does no locking, so this lock keeps logging
        // threads apart from each other and from messages().
        std::lock_guard lock(store_->mutex);
        store_->messages.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}

private:
    std::shared_ptr<LogCapture::Store> store_;
};

}  // namespace

LogCapture::LogCapture() : store_(std::make_shared<Store>()), previous_(spdlog::default_logger())
{
    auto logger = std::make_shared<spdlog::logger>("capture", std::make_shared<StoreSink>(store_));
    logger->set_level(previous_->level());
    spdlog::set_default_logger(std::move(logger));
}

LogCapture::~LogCapture()
{
    spdlog::set_default_logger(previous_);
}

std::vector<std::string> LogCapture::messages() const
{
    std::lock_guard lock(store_->mutex);
    return store_->messages;
}

std::string LogCapture::text() const
{
    std::string out;
    for (const auto& message : messages()) out += message + '\n';
    return out;
}

bool LogCapture::contains(std::string_view part) const
{
    return text().find(part) != std::string::npos;
}
