/*
 * Keeps one frame listener per screen, with a nonzero ecouteur_ marking it as live for demarrer
 * and the destructor.
 */
#include "client/interfaces/intro/BoucleEcran.h"

#include <utility>

BoucleEcran::~BoucleEcran() {
    if (ecouteur_) ticker_.remove(ecouteur_);
}

void BoucleEcran::demarrer(platform::gfx::Container& ecran, std::function<void()> boucle) {
    if (ecouteur_) return;
    boucle_ = std::move(boucle);
    ecouteur_ = ticker_.add([this, &ecran](const platform::FrameTicker&) { image(ecran); });
}

void BoucleEcran::image(platform::gfx::Container& ecran) {
    const auto garde = ecran.shared_from_this();  // the frame may end the screen's last owner
    if (ecran.parent()) {
        dejaAttache_ = true;
        boucle_();
    } else if (dejaAttache_) {
        // Zeroed so the destructor does not remove the listener a second time.
        ticker_.remove(std::exchange(ecouteur_, 0));
    }
}
