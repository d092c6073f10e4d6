#pragma once
#include <functional>

#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Container.h"

// A screen's frame listener for as long as the screen is attached: it waits while
// the screen is not yet in the scene and removes itself once the screen has left it.
class BoucleEcran {
public:
    explicit BoucleEcran(platform::FrameTicker& ticker) : ticker_(ticker) {}
    ~BoucleEcran();
    BoucleEcran(const BoucleEcran&) = delete;
    BoucleEcran& operator=(const BoucleEcran&) = delete;

    // Starts once; ecran owns this loop, so the listener never outlives it.
    void demarrer(platform::gfx::Container& ecran, std::function<void()> boucle);

private:
    void image(platform::gfx::Container& ecran);

    platform::FrameTicker& ticker_;
    std::function<void()> boucle_;
    platform::FrameCallbackId ecouteur_ = 0;
    bool dejaAttache_ = false;
};
