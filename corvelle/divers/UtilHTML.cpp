/*
 * Renders a scene object alone into an image, and passes links to the host once their scheme is
 * accepted. Both rely on a file-wide hook that the host sets first; without it the call logs a
 * warning and gives an empty image or false. For a picture, the object's own transform is changed,
 * dessinerSeul takes it out of its parent for the render, and both are then put back.
 */
#include "corvelle/divers/UtilHTML.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/gl/Renderer.h"

namespace gfx = platform::gfx;

namespace {

// Not owned: it must stay valid for as long as pictures are made.
gfx::Renderer* rendu = nullptr;
std::function<void(const std::string&)> ouvreur;

// Draws objet into a target of the given size as though it had no parent: the
// renderer uses the root's world transform, so a parent's would leak in.
gfx::Image dessinerSeul(gfx::Container& objet, int largeur, int hauteur) {
    gfx::Container* parent = objet.parent();
    std::size_t rang = 0;
    // Keeps the object alive once its parent lets go of it, and is what goes back in afterwards.
    // The object must therefore already be held by a shared_ptr.
    std::shared_ptr<gfx::Container> garde = objet.shared_from_this();
    if (parent) {
        const auto& enfants = parent->children();
        rang = std::size_t(std::find(enfants.begin(), enfants.end(), garde) - enfants.begin());
        objet.removeFromParent();
    }
    auto cible = gfx::RenderTexture::create(largeur, hauteur);
    rendu->render(objet, *cible);
    gfx::Image image = rendu->readPixels(*cible);
    // Back at its old rank, so the drawing order among its siblings is unchanged.
    if (parent) parent->addChildAt(garde, rang);
    return image;
}

bool schemaPermis(const std::string& adresse) {
    std::string debut;
    for (char c : adresse.substr(0, adresse.find(':'))) debut += char(std::tolower(static_cast<unsigned char>(c)));
    return adresse.find(':') != std::string::npos && (debut == "http" || debut == "https" || debut == "mailto");
}

}  // namespace

void UtilHTML::defRenderer(gfx::Renderer* renderer) { rendu = renderer; }

void UtilHTML::defOuvreurLien(std::function<void(const std::string&)> o) { ouvreur = std::move(o); }

gfx::Image UtilHTML::exporterDisplayObjectVersCanvas(gfx::Container& objet, std::optional<double> largeur,
                                                     std::optional<double> hauteur, bool ajuster) {
    if (!rendu) {
        spdlog::warn("[util] no renderer for still pictures");
        return {};
    }
    const gfx::Point position = objet.position(), pivot = objet.pivot(), echelle = objet.scale();
    const gfx::Rectangle b = objet.getLocalBounds();
    double x = b.x * echelle.x, y = b.y * echelle.y, w = b.width * echelle.x, h = b.height * echelle.y;
    double sx = echelle.x, sy = echelle.y;
    const double theta = objet.rotation(), c = std::cos(theta), s = std::sin(theta);
    // Size of the upright box around the rotated bounds: 100 x 50 turned a quarter becomes 50 x
    // 100.
    const double wTourne = std::abs(c) * w + std::abs(s) * h, hTourne = std::abs(c) * h + std::abs(s) * w;

    if (ajuster && largeur && hauteur) {
        if (wTourne != *largeur || hTourne != *hauteur) {
            // The smaller ratio keeps the proportions: 200 x 100 into 100 x 100 gives 0.5.
            const double facteur = std::min(*largeur / w, *hauteur / h);
            sx *= facteur;
            sy *= facteur;
            x *= facteur;
            y *= facteur;
            w *= facteur;
            h *= facteur;
        }
    } else if (!largeur || !hauteur) {
        // A single given size is not used: both come from the rotated bounds.
        largeur = wTourne;
        hauteur = hTourne;
    }
    // Whole pixels, forgiving the rounding noise of sines and cosines.
    const int largeurCible = std::max(1, int(std::ceil(*largeur - 1e-4)));
    // At least one pixel each way, so empty bounds still give a valid target.
    const int hauteurCible = std::max(1, int(std::ceil(*hauteur - 1e-4)));
    // Where the bounds' corner lands once rotated about the pivot.
    const double decalageX = c * x - s * y, decalageY = s * x + c * y;
    objet.setScale(float(sx), float(sy));
    // This pivot is half the unscaled bounds and leaves out their origin, which the position makes
    // up for. With bounds at (10, 0) of 40 x 20, unscaled and unrotated, pivot (20, 10) and
    // position (10, 10) bring the centre (30, 10) to (20, 10), the middle of the image.
    objet.setPivot(float(w / 2 / sx), float(h / 2 / sy));
    objet.setPosition(float(*largeur / 2 - decalageX), float(*hauteur / 2 - decalageY));
    gfx::Image image = dessinerSeul(objet, largeurCible, hauteurCible);
    // Rotation was only read, so these three are all there is to restore.
    objet.setPivot(pivot.x, pivot.y);
    objet.setPosition(position.x, position.y);
    objet.setScale(echelle.x, echelle.y);
    return image;
}

bool UtilHTML::ouvrirLien(const std::string& adresse) {
    if (!schemaPermis(adresse)) {
        spdlog::warn("[util] refused to open an address that is not a web or mail address");
        return false;
    }
    if (!ouvreur) {
        spdlog::warn("[util] no way to open links here");
        return false;
    }
    // True means the address was handed to the host, not that a page opened.
    ouvreur(adresse);
    return true;
}
