#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvelle/interface/brindle/I_Element.h"
#include "platform/app/FrameTicker.h"
#include "platform/gfx/scene/Texture.h"

namespace platform::gfx {
class Container;
class Renderer;
class RenderTexture;
}  // namespace platform::gfx
namespace platform::ui {
class ImageStore;
}

// A small live scene view inside the page: its own scene, drawn each frame
// into a render texture of largeur x hauteur pixels (transparent background)
// that the element shows. The view frees itself on the first frame after
// the element left the page.
class I_ImagePixi : public I_Element {
public:
    // What every view draws with; set by the host, all outlive the views.
    struct Services {
        platform::gfx::Renderer* rendu = nullptr;
        platform::FrameTicker* ticker = nullptr;
        platform::ui::ImageStore* magasin = nullptr;
        // Shows a texture under a picture address (the overlay painter's surfaces).
        std::function<void(const std::string& adresse, platform::gfx::Texture texture)> montrer;
    };
    static void defServices(Services services);

    using FonctionBoucle = std::function<void(const platform::FrameTicker& ticker)>;
    // The renderer of one view: its target, its frame listeners and the node showing it.
    struct AppPixi;

    I_ImagePixi(int largeur, int hauteur, bool webgl = false);
    ~I_ImagePixi() override;

    int largeurImage, hauteurImage;
    bool webgl;
    std::unique_ptr<AppPixi> appPixi;
    // The root container callers add objects to.
    std::shared_ptr<platform::gfx::Container> scene;
    std::vector<FonctionBoucle> listeFonctionsBoucle;

    // Runs every frame of the view; kept for a re-created view too.
    I_ImagePixi& ajouterBoucle(FonctionBoucle fonction);
    // Red, green, blue and alpha (0-255) of one pixel of the view as drawn now;
    // zeros outside it or without a view.
    std::array<std::uint8_t, 4> recupPixel(int x, int y);
    // Starts again from a fresh renderer and an empty scene.
    I_ImagePixi& creerAppPixi();
    I_ImagePixi& detruire();

private:
    void image(const platform::FrameTicker& ticker);
    void dessiner();
};
