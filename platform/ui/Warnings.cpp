#include "platform/ui/Warnings.h"

#include <spdlog/spdlog.h>

#include <unordered_set>

namespace platform::ui {

void warnOnce(const std::string& message) {
    static std::unordered_set<std::string> seen;
    if (seen.size() > 10000) return;  // bound the memory of a flood of distinct warnings
    if (seen.insert(message).second) spdlog::warn("[ui] {}", message);
}

}  // namespace platform::ui
