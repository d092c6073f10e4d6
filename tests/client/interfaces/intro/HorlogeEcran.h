#pragma once
#include <cstdint>
#include <memory>

#include "corvelle/affichage/AnimMath.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Container.h"

namespace intro_test {

// The front screens' time, moved by hand: AnimMath's clock, and display frames
// of 16 ms that run the screens' frame callbacks, then the tweens.
class HorlogeEcran {
public:
    HorlogeEcran() { AnimMath::horloge = [this] { return temps; }; }
    // Screens still held elsewhere must be released first, so that their
    // tweens see their targets gone here and do not leak into the next test.
    ~HorlogeEcran() {
        scene->removeChildren();
        AnimMath::etapeImage();
        AnimMath::horloge = nullptr;
    }

    void image() {
        temps += 16;
        ticker.tick(temps);
        AnimMath::etapeImage();
    }
    // Frames until `ms` more have passed (the last frame may go up to 15 ms beyond).
    void avancer(std::int64_t ms) {
        const std::int64_t fin = temps + ms;
        while (temps < fin) image();
    }

    std::int64_t temps = 100000;
    platform::FrameTicker ticker;
    std::shared_ptr<platform::gfx::Container> scene = platform::gfx::Container::create();
};

}  // namespace intro_test
