// Plays the studio logo and then the intro, as the game does before its login
// screen: in a window (a click skips ahead), or offscreen with a few
// screenshots written to a folder. Pictures come from the resource and content
// servers (the local world server's by default) or from a folder laid out as it serves them.
#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "brl/BuildSettings.h"
#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/interfaces/intro/AnimLogoNyxforge.h"
#include "client/interfaces/intro/IntroQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/services/ServiceScope.h"
#include "corvelle/son/MoteurSon.h"
#include "platform/app/Clock.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/scene/Interaction.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/gfx/scene/TextureLoader.h"
#include "platform/net/HttpClient.h"

namespace {

namespace fs = std::filesystem;
using platform::gfx::Texture;
using platform::gfx::TextureSource;

// Folder mode: a URL under one of the two bases becomes a file under the folder;
// the version query is dropped.
Texture depuisDossier(const fs::path& dossier, const std::string& url) {
    // Without a '?', find returns npos and substr keeps the whole URL.
    std::string chemin = url.substr(0, url.find('?'));
    // A URL made of the resource base and "a/b.png?v=3" ends up as "ressources/a/b.png". One under
    // neither base keeps its text and is looked up under the folder as it stands.
    for (const auto& [base, sous] : {std::pair{ConfigQOR::RESSOURCE, "ressources/"}, {ConfigQOR::DATA_BRLQOR, "content/"}})
        if (chemin.starts_with(base)) chemin = sous + chemin.substr(base.size());
    std::ifstream in(dossier / chemin, std::ios::binary);
    const std::vector<std::uint8_t> octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Texture(TextureSource::fromEncoded(octets, (dossier / chemin).string()));
}

// When to take each screenshot, in ms after its screen appeared.
struct Prise {
    // The screen the shot belongs to: true for the intro, false for the logo.
    bool intro;
    std::int64_t apres;
    const char* nom;
};
// script() walks this table with one index, so the logo rows must come before the intro rows, with
// rising times within each screen. A row whose screen has gone would hold back every row after it,
// so the logo shots must fall due while the logo still plays.
constexpr Prise PRISES[] = {{false, 700, "logo-arriving.png"},
                            {false, 2500, "logo-complete.png"},
                            {true, 1700, "intro-landing.png"},
                            {true, 5000, "intro-hovering.png"}};

// Owns the scene root and leads from the logo to the intro. The screens are reached through their
// own weak instance pointers, and their end callbacks capture this, so the object must stay in
// place for as long as they can call back.
class Demo {
public:
    Demo(platform::gfx::Renderer& rendu, platform::FrameTicker& ticker, IntroQOR::ChargeurTexture chargeur)
        : rendu_(rendu), ticker_(ticker), chargeur_(std::move(chargeur)) {}

    void commencer() {
        racine_->addChild(AnimLogoNyxforge::creer("", BRLOdyssey::LARGEUR, BRLOdyssey::HAUTEUR,
                                                  [this] { finLogo(); }, chargeur_, ticker_));
    }
    // The window size must already have been passed to BRLOdyssey, since the sizes are read from
    // there. A screen that no longer exists locks to null and is skipped.
    void changerTaille() {
        rendu_.resize(BRLOdyssey::LARGEUR, BRLOdyssey::HAUTEUR);
        if (auto logo = AnimLogoNyxforge::instance.lock()) logo->changerTaille(BRLOdyssey::LARGEUR, BRLOdyssey::HAUTEUR);
        if (auto intro = IntroQOR::instance.lock()) intro->changerTaille(BRLOdyssey::LARGEUR, BRLOdyssey::HAUTEUR);
    }
    platform::gfx::Container& racine() { return *racine_; }
    // The script's press: the screen on top takes it.
    void appui() {
        // A screen may still be alive after leaving the scene, so the parent is checked as well as
        // the pointer.
        if (auto intro = IntroQOR::instance.lock(); intro && intro->parent()) intro->appui();
        else if (auto logo = AnimLogoNyxforge::instance.lock(); logo && logo->parent()) logo->appui();
    }
    void dessiner() { rendu_.render(*racine_); }
    // Screenshots due now; true once the script is over.
    bool script(const fs::path& dossier) {
        // Zero means the clock of this screen has not started. It is tried again on each frame
        // until the pictures are there, so slow loading does not shift the shots.
        if (debutEcran_ == 0 && joue()) debutEcran_ = platform::monotonicMs();
        if (debutEcran_ == 0) return false;
        const std::int64_t ecoule = platform::monotonicMs() - debutEcran_;
        // A slow frame can make several shots due at once; the loop takes them all from the same
        // drawn picture.
        while (prochaine_ < std::size(PRISES) && PRISES[prochaine_].intro == dansIntro_ &&
               ecoule >= PRISES[prochaine_].apres) {
            // The index moves on before the result is known, so a failed screenshot is not tried
            // again.
            const fs::path chemin = dossier / PRISES[prochaine_++].nom;
            if (rendu_.screenshot(chemin.string())) spdlog::info("[intro-demo] wrote {}", chemin.string());
        }
        // One press after the last shot asks the intro to end. This runs on each frame, so the
        // flag keeps the press from being repeated.
        if (dansIntro_ && prochaine_ == std::size(PRISES) && !appuye_) {
            appuye_ = true;
            appui();
        }
        // The end callback alone is not enough: the script also waits until the root has no
        // children left. Nothing in this class removes them.
        return finIntro_ && racine_->children().empty();
    }

private:
    // The script's times count from the moment the screen's pictures are in place.
    bool joue() const {
        // Each screen has its own sign that its pictures are in place: children in the intro's
        // container, indexed pieces in the logo.
        if (dansIntro_) {
            auto intro = IntroQOR::instance.lock();
            return intro && !intro->conteneurPerso()->children().empty();
        }
        auto logo = AnimLogoNyxforge::instance.lock();
        return logo && !logo->indexMorceau().empty();
    }
    // Called by the logo when it ends. Clearing the start time makes the intro's shots count from
    // its own first pictures, so 1700 does not include the time the logo took.
    void finLogo() {
        BRLOdyssey::lancerMusiqueIntro();
        dansIntro_ = true;
        debutEcran_ = 0;
        racine_->addChild(IntroQOR::creer([this] { finIntro_ = true; }, chargeur_, ticker_));
    }

    platform::gfx::Renderer& rendu_;
    platform::FrameTicker& ticker_;
    IntroQOR::ChargeurTexture chargeur_;
    std::shared_ptr<platform::gfx::Container> racine_ = platform::gfx::Container::create();
    // Monotonic time in ms at which the current screen began to play, or 0 while waiting for it.
    std::int64_t debutEcran_ = 0;
    // Next row of PRISES to take; it is shared by both screens and not reset between them.
    std::size_t prochaine_ = 0;
    bool dansIntro_ = false, finIntro_ = false, appuye_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays the studio logo and the intro"};
    std::string png, dossier;
    // Set before parsing, because the options write straight into these variables and leave them
    // alone when not given.
    ConfigQOR::RESSOURCE = brl::build::RESOURCE_URL;
    ConfigQOR::DATA_BRLQOR = brl::build::CONTENT_URL;
    ConfigQOR::VERSION = brl::build::VERSION;
    app.add_option("--png", png, "play offscreen and write screenshots into this folder, then exit");
    app.add_option("--ressource", ConfigQOR::RESSOURCE, "resource server base URL (default: the local world server's)");
    app.add_option("--contenu", ConfigQOR::DATA_BRLQOR, "content server base URL (default: the local world server's)");
    app.add_option("--dossier", dossier, "read the pictures from this folder (ressources/ and content/) instead");
    CLI11_PARSE(app, argc, argv);
    // Built after parsing so that it follows a content server given with --contenu.
    MoteurSon::DOSSIER_MUSIQUE = ConfigQOR::DATA_BRLQOR + "sons/";

    const bool horsEcran = !png.empty() || (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"));
    // Must come before the window opens, as SDL reads the variable when its video part starts. The
    // last argument 0 keeps a driver the user has already set.
    if (horsEcran) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!png.empty()) fs::create_directories(png);
    platform::Window::Options options;
    options.title = "Burrowlark Odyssey intro demo";
    options.width = 960;
    options.height = 600;
    options.visible = !horsEcran;
    auto window = platform::Window::open(options);
    if (!window) return 1;
    // The renderer options and the screens read their size from BRLOdyssey, so the window's real
    // size goes in first.
    BRLOdyssey::changerTailleFenetre(window->width(), window->height());
    platform::gfx::Renderer::Options ro;
    ro.width = BRLOdyssey::LARGEUR;
    ro.height = BRLOdyssey::HAUTEUR;
    auto rendu = platform::gfx::Renderer::create(ro);
    if (!rendu) return 1;
    rendu->setViewport(window->drawableWidth(), window->drawableHeight());

    // The later objects hold references to the earlier ones. Locals are destroyed in reverse
    // order, so the loop and the ticker outlive their users.
    platform::EventLoop loop;
    platform::HttpClient http(loop);
    platform::gfx::TextureLoader textures(loop, http);
    std::optional<platform::AudioPlayer> lecteur;
    // Sound only where someone can hear it: screenshots need none.
    if (dossier.empty() && !horsEcran) lecteur.emplace(loop, http);
    platform::FrameTicker ticker;
    ServiceScope services({.loop = &loop, .http = &http, .ticker = &ticker, .audio = lecteur ? &*lecteur : nullptr});
    platform::FrameLoop frameLoop(loop, *window, ticker);
    // The one place that chooses between server and folder. The lambda captures locals of main by
    // reference, which holds because the demo does not outlive them.
    Demo demo(*rendu, ticker, [&](const std::string& url) {
        return dossier.empty() ? textures.load(url) : depuisDossier(dossier, url);
    });
    platform::gfx::Interaction pointeur(demo.racine());
    // Runs at high priority so that animations have moved on before the low-priority callback
    // draws them.
    ticker.add([](const platform::FrameTicker&) { AnimMath::etapeImage(); }, platform::TickerPriority::High);
    ticker.add([&](const platform::FrameTicker&) {
        // Drawing comes first, so a screenshot taken by the script shows this frame.
        demo.dessiner();
        if (!png.empty() && demo.script(png)) frameLoop.stop();
    }, platform::TickerPriority::Low);
    frameLoop.setEventSink([&](const platform::InputEvent& e) {
        if (const auto* r = std::get_if<platform::ResizeEvent>(&e)) {
            // The order matters: the new sizes are worked out first, then demo.changerTaille()
            // reads them.
            BRLOdyssey::changerTailleFenetre(r->width, r->height);
            rendu->setViewport(r->drawableWidth, r->drawableHeight);
            demo.changerTaille();
        } else if (const auto* b = std::get_if<platform::PointerButtonEvent>(&e)) {
            // Converts window coordinates to scene units. With a ratio of 1.5, a press at x = 300
            // reaches the scene at 200.
            pointeur.pointerButton({float(b->x / BRLOdyssey::RATIO_LARGEUR), float(b->y / BRLOdyssey::RATIO_HAUTEUR)},
                                   b->button, b->down);
        } else if (const auto* m = std::get_if<platform::PointerMove>(&e)) {
            pointeur.pointerMove({float(m->x / BRLOdyssey::RATIO_LARGEUR), float(m->y / BRLOdyssey::RATIO_HAUTEUR)});
        }
    });
    demo.commencer();
    frameLoop.run();
    return 0;
}
