#include "host/GameRuntime.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <spdlog/spdlog.h>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/CacheLocalQOR.h"
#include "client/_brlOdyssey/ConfigQOR.h"
#include "client/_brlOdyssey/GameServiceScope.h"
#include "client/_brlOdyssey/OptionsQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "host/package/PackageTable.h"
#include "platform/app/Window.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "platform/ui/events/EventDispatcher.h"

namespace host {

namespace {

void openInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) spdlog::warn("[host] could not open a link: {}", SDL_GetError());
}

// What the game's key rule needs to know of the overlay's focused node.
Clavier::ChampFocus fieldKind(const platform::ui::Node* focused) {
    if (!focused) return Clavier::ChampFocus::Aucun;
    if (focused->tag() != "input") return Clavier::ChampFocus::Autre;
    const std::string* type = focused->attribute("type");
    if (!type || type->empty() || *type == "text" || *type == "search") return Clavier::ChampFocus::Texte;
    if (*type == "password") return Clavier::ChampFocus::MotDePasse;
    if (*type == "email") return Clavier::ChampFocus::Courriel;
    return Clavier::ChampFocus::Autre;
}

}  // namespace

std::unique_ptr<GameRuntime> GameRuntime::start(platform::EventLoop& loop, platform::HttpClient& http,
                                                platform::Window& window, platform::FrameTicker& ticker,
                                                const Options& options) {
    // The renderer starts at the launcher's first size; the resize rule sets the real one.
    platform::gfx::Renderer::Options look{.width = 640, .height = 480, .background = 0x222222, .roundPixels = true};
    auto renderer = platform::gfx::Renderer::create(look);
    if (!renderer) return nullptr;
    return std::unique_ptr<GameRuntime>(new GameRuntime(loop, http, window, ticker, options, std::move(renderer)));
}

GameRuntime::GameRuntime(platform::EventLoop& loop, platform::HttpClient& http, platform::Window& window,
                         platform::FrameTicker& ticker, const Options& options,
                         std::unique_ptr<platform::gfx::Renderer> renderer)
    : window_(window),
      ticker_(ticker),
      audio_(loop, http, options.audio),
      store_(options.storagePath),
      secrets_(loop),
      screen_(window),
      renderer_(std::move(renderer)) {
    createPage(loop, http);
    scope_ = std::make_unique<GameServiceScope>(
        ServiceSet{.loop = &loop, .http = &http, .ticker = &ticker, .renderer = renderer_.get(), .store = &store_,
                   .secrets = &secrets_, .audio = &audio_, .gamepads = &gamepads_,
                   .overlay = page_ ? page_->services() : ServiceSet::Overlay{},
                   .webRoot = ConfigQOR::WEB, .openLink = openInBrowser},
        GameServiceSet{.performance = &performance_, .screen = &screen_, .hostBridge = options.hostBridge});

    // The renderer draws at the logical size (the scope resizes it); the viewport stretches it to the window.
    BRLOdyssey::changerTailleFenetre(window.width(), window.height());
    renderer_->setViewport(window.drawableWidth(), window.drawableHeight());

    if (options.launchParameters) options.launchParameters();
    OptionsQOR::initialiser();
    applyStoredFullscreen();

    interaction_.setCursorListener([this](const std::string& cursor) {
        sceneCursor_ = cursor;
        showCursor();
    });
    scheduleDisplayFrame();
    drawing_ = ticker.add([this](const platform::FrameTicker&) {
        if (page_) {
            pageLayer_->setScale(float(renderer_->width()) / float(std::max(1, window_.width())),
                                 float(renderer_->height()) / float(std::max(1, window_.height())));
            page_->miseAJour();
        } else if (overlay_) {
            overlay_->refresh();
        }
        interaction_.refresh();
        renderer_->render(*stage_);
    }, platform::TickerPriority::Low);
    // After the drawing, so a pad press lands in the next frame's step, as keys do.
    padPoll_ = ticker.add([](const platform::FrameTicker&) { Clavier::instance().updateGamepads(); },
                          platform::TickerPriority::Low);
}

GameRuntime::~GameRuntime() {
    setOverlay(nullptr);
    // The game and the engines let go of the services before the page and the renderer go.
    scope_.reset();
    page_.reset();
    ticker_.cancelFrame(displayFrame_);
    ticker_.remove(drawing_);
    ticker_.remove(padPoll_);
}

// The page lies over the scene in window pixels, styled by the package's sheet.
void GameRuntime::createPage(platform::EventLoop& loop, platform::HttpClient& http) {
    stage_->addChild(scene_);
    stage_->addChild(pageLayer_);
    std::string error;
    const auto sheet = package::PackageTable::builtIn().fetch("/I_Style.css", error);
    if (!sheet || sheet->key != "/I_Style.css") {
        spdlog::error("[host] no interface style sheet in the package{}{}", error.empty() ? "" : ": ", error);
        return;
    }
    page_ = std::make_unique<PageBrindle>(loop, http, PageBrindle::Options{
        .largeur = float(window_.width()), .hauteur = float(window_.height()),
        .feuille = std::string(sheet->bytes.begin(), sheet->bytes.end()),
        .baseRessources = ConfigQOR::RESSOURCE, .baseContenu = ConfigQOR::DATA_BRLQOR,
        .pressePapiers = &clipboard_});
    pageLayer_->addChild(page_->rendu());
    setOverlay(&page_->evenements());
}

// Without a change to make no request is made: a request flag left set with no
// notification to clear it would swallow the player's next change.
void GameRuntime::applyStoredFullscreen() {
    const bool wanted = CacheLocalQOR::recupBooleen(CacheLocalQOR::CLES::PLEIN_ECRAN, true);
    if (wanted != screen_.estPleinEcran()) OptionsQOR::activerPleinEcran(wanted, true, false);
}

// Tweens and other page-style animations step once per displayed frame, before
// the ticker's listeners; the request renews itself for the next frame.
void GameRuntime::scheduleDisplayFrame() {
    displayFrame_ = ticker_.requestFrame([this](std::int64_t) {
        scheduleDisplayFrame();
        AnimMath::etapeImage();
    });
}

void GameRuntime::setOverlay(platform::ui::EventDispatcher* overlay) {
    if (overlay_) overlay_->setCursorListener(nullptr);
    overlay_ = overlay;
    if (!overlay_) {
        Clavier::instance().defChampFocus(nullptr);
        showCursor();
        return;
    }
    // The overlay is laid out in window pixels: page pixels are window pixels.
    overlay_->document().setViewport(float(window_.width()), float(window_.height()));
    // The window already reports a touch as a mouse too; a tap must not click twice.
    overlay_->setTapMouseEvents(false);
    overlay_->setCursorListener([this](const std::string&) { showCursor(); });
    Clavier::instance().defChampFocus([this] { return fieldKind(overlay_ ? overlay_->focused() : nullptr); });
}

void GameRuntime::showCursor() {
    const bool overlayHasOne = overlay_ && !overlay_->cursor().empty();
    cursors_.show(overlayHasOne ? overlay_->cursor() : sceneCursor_);
}

bool GameRuntime::overlayTakes(const platform::InputEvent& event) {
    if (!overlay_) return false;
    if (const auto* size = std::get_if<platform::ResizeEvent>(&event)) {
        overlay_->document().setViewport(float(size->width), float(size->height));
        return false;
    }
    if (const auto* key = std::get_if<platform::KeyEvent>(&event)) return overlayTakesKey(*key);
    if (!overlay_->handle(event)) return false;
    if (const auto* move = std::get_if<platform::PointerMove>(&event)) {
        // The scene lies under the overlay there: its hover ends, though the game
        // still follows the pointer, as a page-wide listener would.
        BRLOdyssey::SOURIS_X = move->x / BRLOdyssey::RATIO_LARGEUR;
        BRLOdyssey::SOURIS_Y = move->y / BRLOdyssey::RATIO_HAUTEUR;
        interaction_.pointerLeave();
    }
    return true;
}

// Releases always reach the key contexts, which pass them only to a context
// that saw the press: a key held while a field took the focus must not stay
// down in the game. Password and e-mail fields let game keys through, as the
// game's key rule asks.
bool GameRuntime::overlayTakesKey(const platform::KeyEvent& key) {
    const auto kind = fieldKind(overlay_->focused());  // before the key may move the focus
    const bool taken = overlay_->key(key);
    if (!key.down) return false;
    return taken && kind != Clavier::ChampFocus::MotDePasse && kind != Clavier::ChampFocus::Courriel;
}

void GameRuntime::handle(const platform::InputEvent& event) {
    if (overlayTakes(event)) return;
    if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
        Clavier::instance().evenementTouche(*key);
    } else if (const auto* focus = std::get_if<platform::FocusEvent>(&event)) {
        Clavier::instance().evenementFocus(*focus);
    } else if (const auto* size = std::get_if<platform::ResizeEvent>(&event)) {
        renderer_->setViewport(size->drawableWidth, size->drawableHeight);
        BRLOdyssey::redimensionnageFenetre(size->width, size->height);
    } else if (!EcranFenetre::notification(event)) {
        pointer(event);
    }
}

// Window pixels become logical units through the resize rule's ratios.
void GameRuntime::pointer(const platform::InputEvent& event) {
    const auto toScene = [](float x, float y) {
        BRLOdyssey::SOURIS_X = x / BRLOdyssey::RATIO_LARGEUR;
        BRLOdyssey::SOURIS_Y = y / BRLOdyssey::RATIO_HAUTEUR;
        return platform::gfx::Point{float(BRLOdyssey::SOURIS_X), float(BRLOdyssey::SOURIS_Y)};
    };
    if (const auto* move = std::get_if<platform::PointerMove>(&event)) {
        interaction_.pointerMove(toScene(move->x, move->y));
    } else if (const auto* button = std::get_if<platform::PointerButtonEvent>(&event)) {
        interaction_.pointerButton(toScene(button->x, button->y), button->button, button->down);
    } else if (const auto* touch = std::get_if<platform::TouchEvent>(&event)) {
        const auto at = toScene(touch->x, touch->y);
        if (touch->phase == platform::TouchPhase::Move) interaction_.pointerMove(at);
        else interaction_.pointerButton(at, platform::PointerButton::Left, touch->phase == platform::TouchPhase::Down);
    }
}

}  // namespace host
