#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/app/FrameTicker.h"
#include "platform/app/InputEvent.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Sprite.h"
#include "platform/gfx/scene/Texture.h"

// The touch thumb-stick: a round background with a knob that follows one finger.
// Every frame it reports the direction (radians, 0 to the right, y downwards)
// and the force (0 to 1) of the push, or (0, 0) when idle. Positions are in the
// logical pixels of the layer that holds affichage(); the owner converts window
// touches to them. Loop thread only.
class ManetteVirtuelle {
public:
    static constexpr float RAYON = 100;
    static constexpr float MARGE = 40;  // from the left and bottom edges to the stick's rim
    static constexpr std::string_view IMAGE_FOND = "./fond-pad.png";
    static constexpr std::string_view IMAGE_BOUTON = "./pad.png";

    using ChargeurTexture = std::function<platform::gfx::Texture(std::string_view chemin)>;
    using Rapport = std::function<void(double angle, double force)>;

    // Loads the two images through the caller (they are files of the package).
    explicit ManetteVirtuelle(const ChargeurTexture& charger);
    ~ManetteVirtuelle();
    ManetteVirtuelle(const ManetteVirtuelle&) = delete;
    ManetteVirtuelle& operator=(const ManetteVirtuelle&) = delete;

    const std::shared_ptr<platform::gfx::Container>& affichage() const { return conteneur_; }
    // Puts the stick at the bottom left of a layer this many logical pixels high.
    void placer(float hauteurLogique);
    void defRapport(Rapport rapport) { rapport_ = std::move(rapport); }

    // A touch that starts on the visible stick is followed until it ends; true
    // when the stick takes the event.
    bool toucher(const platform::TouchEvent& e);
    // One frame of the stick; dureeImage is the frame length in sixtieths of a
    // second (easing moves k % of the way per sixtieth, never past the target).
    void boucle(double dureeImage);
    // Runs boucle on every frame of the ticker, which must outlive the stick or
    // be detached first.
    void attacher(platform::FrameTicker& ticker);
    void detacher();

    double distance() const { return distance_; }
    double force() const { return force_; }
    double angle() const { return angle_; }
    platform::gfx::Point positionBouton() const { return bouton_->position(); }

    // The force a push of this distance (0 to 1) gives.
    static double forcePour(double distance);

private:
    void rapprocherBouton(float x, float y, double part);

    std::shared_ptr<platform::gfx::Container> conteneur_;
    std::shared_ptr<platform::gfx::Sprite> fond_, bouton_;
    std::optional<std::int64_t> doigt_;
    platform::gfx::Point toucheLocale_;  // the followed finger, from the stick's centre
    double distance_ = 0, force_ = 0, angle_ = 0;
    Rapport rapport_;
    platform::FrameTicker* ticker_ = nullptr;
    platform::FrameCallbackId ecouteur_ = 0;
};
