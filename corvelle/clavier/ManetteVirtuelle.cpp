/*
 * Follows one finger and turns its offset from the centre into an angle and a force. toucher only
 * records the finger and its latest position; boucle does the computing, moves the knob and calls
 * the report, so several touches within a frame give a single report. attacher has a ticker drive
 * boucle, and detacher ends that.
 */
#include "corvelle/clavier/ManetteVirtuelle.h"

#include <algorithm>
#include <cmath>

using platform::TouchEvent;
using platform::TouchPhase;
using platform::gfx::Container;
using platform::gfx::Sprite;

namespace {
constexpr double SUIVI_BOUTON = 0.3;
constexpr double RETOUR_BOUTON = 0.1;
constexpr double FORCE_MIN = 0.2, FORCE_MAX = 0.8;
// Limits the easing after a long pause: at most 5 sixtieths count, so the returning knob covers no
// more than half the remaining way in one call.
constexpr double DUREE_IMAGE_MAX = 5;
}  // namespace

ManetteVirtuelle::ManetteVirtuelle(const ChargeurTexture& charger)
    : conteneur_(Container::create()),
      fond_(Sprite::create(charger(IMAGE_FOND))),
      bouton_(Sprite::create(charger(IMAGE_BOUTON))) {
    fond_->setAnchor(0.5f, 0.5f);
    bouton_->setAnchor(0.5f, 0.5f);
    conteneur_->addChild(fond_);
    conteneur_->addChild(bouton_);
}

ManetteVirtuelle::~ManetteVirtuelle() { detacher(); }

void ManetteVirtuelle::placer(float hauteurLogique) {
    // The container's origin is the stick's centre: a height of 720 puts it at (140, 580).
    conteneur_->setPosition(RAYON + MARGE, hauteurLogique - (RAYON + MARGE));
}

bool ManetteVirtuelle::toucher(const TouchEvent& e) {
    const platform::gfx::Point centre = conteneur_->position();
    const platform::gfx::Point local{e.x - centre.x, e.y - centre.y};
    if (!doigt_) {
        const bool surLaManette = std::hypot(local.x, local.y) <= RAYON;
        // Only a press inside the circle starts a hold; a finger that slides in from outside is
        // ignored.
        if (e.phase != TouchPhase::Down || !surLaManette || !conteneur_->visible()) return false;
        doigt_ = e.id;
    } else if (*doigt_ != e.id) {
        return false;
    }
    // Not limited to the circle, so a held finger may leave the rim and keep steering.
    toucheLocale_ = local;
    if (e.phase == TouchPhase::Up) doigt_.reset();
    return true;
}

double ManetteVirtuelle::forcePour(double distance) {
    // Both limits are strict: 0.2 and 0.8 are returned unchanged, while 0.81 jumps to 1.
    if (distance < FORCE_MIN) return 0;
    if (distance > FORCE_MAX) return 1;
    return distance;
}

void ManetteVirtuelle::rapprocherBouton(float x, float y, double part) {
    const platform::gfx::Point p = bouton_->position();
    const float k = float(std::min(part, 1.0));
    bouton_->setPosition(p.x + (x - p.x) * k, p.y + (y - p.y) * k);
}

void ManetteVirtuelle::boucle(double dureeImage) {
    dureeImage = std::clamp(dureeImage, 0.0, DUREE_IMAGE_MAX);
    // A finger at (30, 40) is 50 from the centre, giving distance 0.5 and force 0.5; beyond the
    // rim the distance stays 1.
    distance_ = doigt_ ? std::min(double(std::hypot(toucheLocale_.x, toucheLocale_.y)) / RAYON, 1.0) : 0.0;
    force_ = forcePour(distance_);
    if (distance_ > 0) {
        angle_ = std::atan2(toucheLocale_.y, toucheLocale_.x);
        const double portee = distance_ * RAYON;
        rapprocherBouton(float(std::cos(angle_) * portee), float(std::sin(angle_) * portee),
                         SUIVI_BOUTON * dureeImage);
    } else {
        angle_ = 0;
        force_ = 0;
        rapprocherBouton(0, 0, RETOUR_BOUTON * dureeImage);
    }
    if (rapport_) rapport_(angle_, force_);
}

void ManetteVirtuelle::attacher(platform::FrameTicker& ticker) {
    // Detaching first keeps a second call from leaving two callbacks that run boucle twice per
    // frame.
    detacher();
    ticker_ = &ticker;
    ecouteur_ = ticker.add([this](const platform::FrameTicker& t) { boucle(t.deltaFrames()); });
}

void ManetteVirtuelle::detacher() {
    // The callback captures this, so the destructor also comes through here to remove it.
    if (ticker_) ticker_->remove(ecouteur_);
    ticker_ = nullptr;
    ecouteur_ = 0;
}
