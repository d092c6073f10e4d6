#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/gfx/image/Image.h"

namespace platform::gfx {
class Container;
class Renderer;
}  // namespace platform::gfx

// Page helpers: a still picture of a scene object, and outside links.
class UtilHTML {
public:
    // The renderer that draws still pictures; none: pictures come back empty.
    static void defRenderer(platform::gfx::Renderer* renderer);
    // How the host opens an address in the player's browser.
    static void defOuvreurLien(std::function<void(const std::string&)> ouvreur);

    // A still picture of objet, centred on its bounds, of the given size or of its
    // rotated, scaled bounds; with fit, scaled to fit both given sizes. The object
    // is drawn as if it stood alone and is left exactly as it was.
    static platform::gfx::Image exporterDisplayObjectVersCanvas(platform::gfx::Container& objet,
                                                                std::optional<double> largeur = std::nullopt,
                                                                std::optional<double> hauteur = std::nullopt,
                                                                bool ajuster = false);

    // Opens a web address (http, https or mailto) outside the game; anything else is
    // refused and logged, so a received address cannot start a local program or file.
    static bool ouvrirLien(const std::string& adresse);
};
