// brl-ui-demo: the interface toolkit's sample window in a real window,
// interactive (drag it, type, tick, pick, scroll, close it). Offscreen where
// there is no display. With --out, the last frame is written as a PNG.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "brl/BuildSettings.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "corvelle/son/MoteurSon.h"
#include "host/package/PackageTable.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/net/HttpClient.h"
#include "tools/ui-demo/FenetreExemple.h"

namespace {

// Looks the style sheet up in the built-in package table. A result stored under any other key
// counts as missing, so the caller gets either this exact file or nullopt. The error text that
// fetch fills in is dropped, and main logs its own message.
std::optional<std::string> feuilleDuPaquet() {
    std::string erreur;
    auto fichier = host::package::PackageTable::builtIn().fetch("/I_Style.css", erreur);
    if (!fichier || fichier->key != "/I_Style.css") return std::nullopt;
    return std::string(fichier->bytes.begin(), fichier->bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows the interface toolkit's sample window"};
    std::string sortie, ressources = brl::build::RESOURCE_URL, contenu = brl::build::CONTENT_URL;
    double secondes = 0;
    app.add_option("--out", sortie, "write the last frame to this PNG file");
    app.add_option("--seconds", secondes, "close after this many seconds (offscreen default: 2)")->check(CLI::NonNegativeNumber);
    app.add_option("--ressource", ressources, "resource server base URL (default: the local world server's)");
    app.add_option("--contenu", contenu, "content server base URL (default: the local world server's)");
    // On --help or a bad argument this macro returns from main with CLI11's exit code, before any
    // window is opened.
    CLI11_PARSE(app, argc, argv);

    const auto feuille = feuilleDuPaquet();
    if (!feuille) {
        spdlog::error("[ui-demo] the package has no I_Style.css");
        return 1;
    }
    // Only the presence of the variables counts: a DISPLAY set to an empty string still selects
    // the visible window.
    const bool horsEcran = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    // The final 0 keeps a driver already chosen in the environment. This has to come before the
    // window is opened, because SDL reads the variable when its video part starts.
    if (horsEcran) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // An invisible window can't be closed by hand, so a missing or zero --seconds becomes 2 here.
    if (horsEcran && secondes <= 0) secondes = 2;

    platform::Window::Options fenetreOptions;
    fenetreOptions.title = "Burrowlark Odyssey interface demo";
    fenetreOptions.width = 960;
    fenetreOptions.height = 640;
    fenetreOptions.visible = !horsEcran;
    auto fenetre = platform::Window::open(fenetreOptions);
    if (!fenetre) return 1;
    auto rendu = platform::gfx::Renderer::create({.width = fenetre->width(), .height = fenetre->height()});
    if (!rendu) return 1;
    rendu->setViewport(fenetre->drawableWidth(), fenetre->drawableHeight());

    platform::EventLoop boucle;
    platform::HttpClient http(boucle);
    // Stays empty offscreen, and the service scope below then receives a null audio pointer.
    // Declared after the loop and the client it is built on, so it is destroyed before them.
    std::optional<platform::AudioPlayer> lecteur;
    // Clicks sound only where someone can hear them.
    if (!horsEcran) {
        lecteur.emplace(boucle, http);
        MoteurSon::DOSSIER_MUSIQUE = contenu + "sons/";
    }
    PageBrindle page(boucle, http, {.largeur = float(fenetre->width()), .hauteur = float(fenetre->height()),
                                    .feuille = *feuille, .baseRessources = ressources, .baseContenu = contenu});
    platform::FrameTicker ticker;
    // Holds pointers to the locals above, so it is declared after them and goes away first.
    ServiceScope services({.loop = &boucle, .http = &http, .ticker = &ticker, .renderer = rendu.get(),
                           .audio = lecteur ? &*lecteur : nullptr, .overlay = page.services()});
    auto exemple = FenetreExemple::creer();
    page.couche().appendChild(exemple.fenetre->elementHTML);

    platform::FrameLoop frameLoop(boucle, *fenetre, ticker);
    // The page is updated before it is drawn, so its changes show in the same frame.
    ticker.add([&](const platform::FrameTicker&) {
        page.miseAJour();
        rendu->render(*page.rendu());
    }, platform::TickerPriority::Low);
    // On a resize the renderer, viewport and page take the new size first; the event then still
    // reaches the page's handlers like any other.
    frameLoop.setEventSink([&](const platform::InputEvent& e) {
        if (const auto* taille = std::get_if<platform::ResizeEvent>(&e)) {
            rendu->resize(taille->width, taille->height);
            rendu->setViewport(taille->drawableWidth, taille->drawableHeight);
            page.redimensionner(float(taille->width), float(taille->height));
        }
        page.evenements().handle(e);
    });
    // Seconds become whole milliseconds, cut not rounded: 1.5 gives 1500. At 0, possible only with
    // a display, no timer is set.
    if (secondes > 0) boucle.setTimeout(static_cast<std::int64_t>(secondes * 1000), [&] { frameLoop.stop(); });
    frameLoop.run();

    int statut = 0;
    // Runs after the loop has ended but while window and renderer still exist. A failed screenshot
    // turns the exit status into 1.
    if (!sortie.empty()) {
        if (rendu->screenshot(sortie))
            spdlog::info("[ui-demo] wrote {}", sortie);
        else
            statut = 1;
    }
    return statut;
}
