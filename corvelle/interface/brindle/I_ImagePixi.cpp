/*
 * Keeps a scene drawn into a render texture and shows it through an image node placed under the
 * element. creerAppPixi builds the target, the node and two frame callbacks: image runs the loop
 * functions and dessiner renders the scene. detruire undoes all of this and can be followed by
 * another creerAppPixi. The services are shared by all views, and a missing one only skips its
 * part of the work.
 */
#include "corvelle/interface/brindle/I_ImagePixi.h"

#include <spdlog/spdlog.h>

#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/RenderTexture.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/ui/ImageStore.h"

using platform::ui::Node;

namespace {

I_ImagePixi::Services services;
std::uint64_t compteurVues = 0;

}  // namespace

struct I_ImagePixi::AppPixi {
    std::shared_ptr<platform::gfx::RenderTexture> cible;
    std::shared_ptr<Node> vue;
    std::string adresse;
    platform::FrameCallbackId boucle = 0, dessin = 0;
};

void I_ImagePixi::defServices(Services s) { services = std::move(s); }

// Sizes below 1 are raised to 1, so 0 x 50 gives a 1 x 50 target.
I_ImagePixi::I_ImagePixi(int largeur, int hauteur, bool webgl)
    : largeurImage(std::max(1, largeur)), hauteurImage(std::max(1, hauteur)), webgl(webgl),
      scene(platform::gfx::Container::create()) {
    ajouterCSS("I_ImagePixi");
    creerAppPixi();
}

I_ImagePixi::~I_ImagePixi() { detruire(); }

I_ImagePixi& I_ImagePixi::ajouterBoucle(FonctionBoucle fonction) {
    listeFonctionsBoucle.push_back(fonction);
    return *this;
}

I_ImagePixi& I_ImagePixi::creerAppPixi() {
    detruire();
    // Objects added to the former scene are not carried over; callers must fill the new one.
    scene = platform::gfx::Container::create();
    appPixi = std::make_unique<AppPixi>();
    AppPixi& app = *appPixi;
    app.cible = platform::gfx::RenderTexture::create(largeurImage, hauteurImage);
    app.adresse = "brindle-vue:" + std::to_string(++compteurVues);
    app.vue = Node::create("img");
    app.vue->setAttribute("src", app.adresse);
    app.vue->setStyle("width", Brindle::px(largeurImage));
    app.vue->setStyle("height", Brindle::px(hauteurImage));
    Brindle::activerSouris(*app.vue, false);
    elementHTML->appendChild(app.vue);
    if (services.magasin) services.magasin->putSurface(app.adresse, largeurImage, hauteurImage);
    if (services.montrer) services.montrer(app.adresse, app.cible->texture());
    if (services.ticker) {
        app.boucle = services.ticker->add([this](const platform::FrameTicker& t) { image(t); });
        // Low priority is meant to place the drawing after the loop functions, so a frame shows
        // their changes.
        app.dessin = services.ticker->add([this](const platform::FrameTicker&) { dessiner(); },
                                          platform::TickerPriority::Low);
    } else {
        spdlog::warn("[brindle] scene view made without a frame ticker: it will not move");
    }
    return *this;
}

I_ImagePixi& I_ImagePixi::detruire() {
    // Makes repeated calls harmless, which creerAppPixi and the destructor rely on.
    if (!appPixi) return *this;
    AppPixi& app = *appPixi;
    if (services.ticker) {
        // Both callbacks capture this, so they must be removed before the view goes.
        services.ticker->remove(app.boucle);
        services.ticker->remove(app.dessin);
    }
    if (services.montrer) services.montrer(app.adresse, {});
    if (services.magasin) services.magasin->remove(app.adresse);
    app.vue->remove();
    appPixi.reset();
    // scene stays non-null without a view, but nothing draws it.
    scene = platform::gfx::Container::create();
    return *this;
}

void I_ImagePixi::image(const platform::FrameTicker& ticker) {
    // This also applies to an element not yet attached: it must be in the page by the first frame
    // or its view is freed.
    if (!estDansPage()) {
        detruire();
        return;
    }
    // appPixi is tested before each call, so once a function calls detruire the remaining ones are
    // not run.
    for (std::size_t i = 0; i < listeFonctionsBoucle.size() && appPixi; ++i) listeFonctionsBoucle[i](ticker);
}

void I_ImagePixi::dessiner() {
    if (appPixi && services.rendu) services.rendu->render(*scene, *appPixi->cible);
}

std::array<std::uint8_t, 4> I_ImagePixi::recupPixel(int x, int y) {
    if (!appPixi || !services.rendu || x < 0 || y < 0 || x >= largeurImage || y >= hauteurImage) return {0, 0, 0, 0};
    // Renders first so that changes made since the last frame are counted.
    dessiner();
    const std::uint32_t p = services.rendu->readPixels(*appPixi->cible).pixel(x, y);
    // Red is in the highest byte: 0xFF800040 gives 255, 128, 0, 64.
    return {std::uint8_t(p >> 24), std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}
