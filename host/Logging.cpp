/*
 * Builds the process's default spdlog logger from a standard error sink and, when the state folder
 * can be written, a rotating file sink.
 */
#include "Logging.h"

#include <cstdlib>
#include <filesystem>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace host {

namespace {
std::filesystem::path stateFolder() {
    // A variable that is set but empty counts as unset, and the next choice is tried.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return xdg;
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/state";
    return std::filesystem::temp_directory_path();
}
}  // namespace

std::string setUpLogging(const std::string& level) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::string path;
    try {
        const auto folder = stateFolder() / "com.varnok.burrowlark-odyssey";
        std::filesystem::create_directories(folder);
        path = (folder / "client.log").string();
        // 5u << 20 is 5 MiB: a file that reaches it is rotated, and up to 3 older ones are kept.
        sinks.push_back(std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 5u << 20, 3));
    } catch (const std::exception&) {
        // path may already be filled when the folder or sink fails, so it is cleared to tell the
        // caller there is no file.
        path.clear();
    }
    auto logger = std::make_shared<spdlog::logger>("brl", sinks.begin(), sinks.end());
    logger->set_level(spdlog::level::from_str(level));
    logger->flush_on(spdlog::level::warn);
    spdlog::set_default_logger(logger);
    return path;
}

}  // namespace host
