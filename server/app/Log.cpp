/*
 * Hands out named spdlog loggers that write to one sink. configure() sets the level both for
 * loggers already registered and, through currentLevel, for those get() creates later.
 */
#include "server/app/Log.h"

#include <mutex>
#include <stdexcept>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace server_log {
namespace {

spdlog::sink_ptr sharedSink() {
    // Built on first use and then shared, so all tags have the same pattern.
    static auto sink = [] {
        auto s = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        s->set_pattern("%H:%M:%S.%e %^%l%$ [%n] %v");
        return s;
    }();
    return sink;
}

spdlog::level::level_enum currentLevel = spdlog::level::info;

}  // namespace

void configure(const std::string& level) {
    auto parsed = spdlog::level::from_str(level);
    // from_str answers off for names it does not know, so off counts as valid only when asked for
    // by that name.
    if (parsed == spdlog::level::off && level != "off")
        throw std::invalid_argument("unknown log level: " + level);
    currentLevel = parsed;
    spdlog::apply_all([&](const std::shared_ptr<spdlog::logger>& l) { l->set_level(parsed); });
}

std::shared_ptr<spdlog::logger> get(const std::string& tag) {
    // Registering a name twice throws in spdlog, so an existing logger is returned first.
    if (auto existing = spdlog::get(tag)) return existing;
    auto logger = std::make_shared<spdlog::logger>(tag, sharedSink());
    logger->set_level(currentLevel);
    spdlog::register_logger(logger);
    return logger;
}

}  // namespace server_log
