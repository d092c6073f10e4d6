#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

// The live controls of a program, so the host advances them all once a
// frame: caret blinking and placing the parts after layout. A frame is then:
// input, document update, tick(), document update again (cheap when nothing
// moved), paint. Controls add themselves when built with a registry in their
// services and leave when destroyed. Loop thread only.
class ControlRegistry {
public:
    using Tick = std::function<void(double nowMs)>;

    void add(const void* control, Tick tick);
    void remove(const void* control);
    // A control removed meanwhile is skipped; one added waits for the next frame.
    void tick(double nowMs);
    std::size_t size() const;

    // Registrations hold this rather than the registry, so a control that
    // outlives its registry (a window freed after its page) leaves nothing behind.
    std::weak_ptr<ControlRegistry*> handle() const { return self_; }

private:
    struct Entry {
        const void* control;
        Tick tick;
    };
    std::vector<Entry> entries_;
    bool ticking_ = false;
    std::shared_ptr<ControlRegistry*> self_ = std::make_shared<ControlRegistry*>(this);
};

// Adds a control for its lifetime; a member of the control.
class ControlRegistration {
public:
    ControlRegistration(ControlRegistry* registry, const void* control, ControlRegistry::Tick tick);
    ~ControlRegistration();
    ControlRegistration(const ControlRegistration&) = delete;
    ControlRegistration& operator=(const ControlRegistration&) = delete;

private:
    std::weak_ptr<ControlRegistry*> registry_;
    const void* control_;
};

}  // namespace platform::ui
