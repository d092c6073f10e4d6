#pragma once
#include <memory>
#include <string>

#include <spdlog/logger.h>

// Tagged loggers sharing one standard-error sink. The tag names the subsystem
// ("net", "auth", "chat", ...). Secrets (passwords, hashes) never reach them.
namespace server_log {

void configure(const std::string& level);  // "trace" .. "off"; throws std::invalid_argument
std::shared_ptr<spdlog::logger> get(const std::string& tag);

}  // namespace server_log
