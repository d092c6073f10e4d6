/*
 * Keeps a list of controls and their tick callbacks, and lets a control join and leave through a
 * ControlRegistration whose lifetime matches its own.
 */
#include "platform/ui/controls/ControlRegistry.h"

#include <algorithm>

namespace platform::ui {

void ControlRegistry::add(const void* control, Tick tick) { entries_.push_back({control, std::move(tick)}); }

void ControlRegistry::remove(const void* control) {
    // Erasing during tick() would shift the entries under its loop, so the entry is only marked
    // with null and tick() sweeps it afterwards.
    for (auto& e : entries_)
        if (e.control == control) e.control = nullptr;  // erased after the tick in progress
    if (!ticking_) std::erase_if(entries_, [](const Entry& e) { return !e.control; });
}

void ControlRegistry::tick(double nowMs) {
    ticking_ = true;
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
        if (entries_[i].control) entries_[i].tick(nowMs);
    ticking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.control; });
}

std::size_t ControlRegistry::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.control != nullptr; }));
}

ControlRegistration::ControlRegistration(ControlRegistry* registry, const void* control, ControlRegistry::Tick tick)
    : control_(control) {
    if (!registry) return;
    registry_ = registry->handle();
    registry->add(control_, std::move(tick));
}

ControlRegistration::~ControlRegistration() {
    // The lock fails when the registry is gone or none was given, and there is then nothing to
    // remove.
    if (auto registry = registry_.lock()) (*registry)->remove(control_);
}

}  // namespace platform::ui
