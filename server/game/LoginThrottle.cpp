#include "server/game/LoginThrottle.h"

#include "server/app/AsciiText.h"

namespace {

// Names are matched without regard to case, as accounts are. Longer names
// cannot be accounts; cutting them keeps keys small.
constexpr std::size_t KEY_LENGTH = 32;
// The map only grows by one entry per finished password check, which the
// single worker paces; quiet names are dropped once it passes this size.
constexpr std::size_t PRUNE_ABOVE = 1024;

std::string keyOf(std::string_view name) { return ascii::toLower(name.substr(0, KEY_LENGTH)); }

}  // namespace

bool LoginThrottle::blocked(std::string_view name, Clock::time_point now) {
    auto it = byName_.find(keyOf(name));
    return it != byName_.end() && it->second.full(now);
}

void LoginThrottle::failed(std::string_view name, Clock::time_point now) {
    if (byName_.size() > PRUNE_ABOVE) forgetQuietNames(now);
    byName_.try_emplace(keyOf(name), FAILURES_PER_NAME, NAME_WINDOW).first->second.record(now);
}

void LoginThrottle::forgetQuietNames(Clock::time_point now) {
    for (auto it = byName_.begin(); it != byName_.end();)
        it = it->second.quiet(now) ? byName_.erase(it) : std::next(it);
}
