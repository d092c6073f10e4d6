#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "corvelle/interface/brindle/Brindle.h"
#include "corvelle/services/ServiceScope.h"
#include "platform/app/Clipboard.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/gfx/text/FontLoader.h"
#include "platform/ui/Document.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ShapedTextMeasurer.h"
#include "platform/ui/controls/ControlRegistry.h"
#include "platform/ui/events/EventDispatcher.h"
#include "platform/ui/paint/OverlayPainter.h"

namespace platform {
class EventLoop;
class HttpClient;
}  // namespace platform

// The interface layer a program shows over its scene: the overlay document
// (in window pixels, root font 20 px) styled by the toolkit's sheet, its
// painter, its events, the pictures and fonts the sheet names fetched over
// HTTP. A services scope points the toolkit at it (services()); the page must
// outlive that scope. Loop thread only; the loop and the HTTP client must
// outlive it, and the renderer's GL context must be current while it lives.
class PageBrindle {
public:
    struct Options {
        float largeur = 1280, hauteur = 720;  // window pixels
        std::string feuille;                   // the toolkit sheet's text
        std::string baseRessources, baseContenu;  // server bases, each ending in "/"
        // The system clipboard for text fields (a private one when absent).
        platform::Clipboard* pressePapiers = nullptr;
    };

    PageBrindle(platform::EventLoop& boucle, platform::HttpClient& http, const Options& options);
    ~PageBrindle();
    PageBrindle(const PageBrindle&) = delete;
    PageBrindle& operator=(const PageBrindle&) = delete;

    platform::ui::Document& document() { return document_; }
    platform::ui::Node& corps() { return document_.root(); }
    // The layer game windows attach to: the whole page, letting the pointer through.
    platform::ui::Node& couche() { return *couche_; }
    platform::ui::EventDispatcher& evenements() { return evenements_; }
    platform::ui::ImageStore& images() { return images_; }
    // The parts the toolkit's slots point at, for a services scope.
    ServiceSet::Overlay services();
    // What to draw above the scene, in window pixels: add it to the stage last.
    const std::shared_ptr<platform::gfx::Container>& rendu() const { return peintre_.root(); }

    void redimensionner(float largeur, float hauteur) { document_.setViewport(largeur, hauteur); }
    // Once a frame before drawing: styles and layout, the controls' own step
    // (caret blink, parts placed after layout), hover and focus, then paint.
    void miseAJour();

    // Sheet addresses ending in this are shown as the mirror image of the picture.
    static constexpr std::string_view kMiroir = "?miroir";

private:
    void preparerMiroirs(platform::HttpClient& http, const std::string& feuille);

    platform::EventLoop& boucle_;
    Brindle::FeuilleStyle feuille_;
    platform::ui::ShapedTextMeasurer mesure_;
    platform::ui::Document document_;
    platform::ui::ImageStore images_;
    platform::MemoryClipboard pressePapiersLocal_;
    platform::ui::ControlRegistry controles_;
    platform::gfx::TextureLoader textures_;
    platform::ui::paint::OverlayPainter peintre_;
    platform::ui::EventDispatcher evenements_;
    platform::text::FontLoader polices_;
    platform::Clipboard* pressePapiers_;
    std::string baseImage_;
    std::shared_ptr<platform::ui::Node> couche_ = platform::ui::Node::create();
    std::shared_ptr<bool> vivante_ = std::make_shared<bool>(true);
};
