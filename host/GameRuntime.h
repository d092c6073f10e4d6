#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/_brlOdyssey/EcranFenetre.h"
#include "client/_brlOdyssey/MoteurPerformance.h"
#include "host/SystemCursors.h"
#include "platform/app/Clipboard.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Gamepads.h"
#include "platform/app/InputEvent.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/scene/Container.h"
#include "platform/gfx/scene/Interaction.h"
#include "platform/gfx/gl/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SecretStore.h"

namespace platform {
class EventLoop;
class HttpClient;
class Window;
}  // namespace platform

namespace platform::ui {
class EventDispatcher;
}  // namespace platform::ui

class GameServiceScope;
class PageBrindle;
class PontHoteQOR;

namespace host {

// The platform services the game runs on, made once the window is open and handed
// to the game through one services scope: sound, stored options and the remembered
// password, the renderer at the logical size, the interface page, input (keys and
// pads to the key contexts, pointers to the scene) and the per-frame order. Loop
// thread only; one at a time, as its scope is. The launcher is closed with it.
class GameRuntime {
public:
    struct Options {
        std::string storagePath = platform::KeyValueStore::defaultPath();
        platform::AudioPlayer::Options audio;
        // The launch's own settings (page parameters such as the volume): applied
        // once the sound engine is set up, before the stored options, which win.
        std::function<void()> launchParameters;
        // The host's commands (presence, links); must outlive the runtime.
        PontHoteQOR* hostBridge = nullptr;
    };

    // Null (logged) when the renderer cannot run on the window's context.
    static std::unique_ptr<GameRuntime> start(platform::EventLoop& loop, platform::HttpClient& http,
                                              platform::Window& window, platform::FrameTicker& ticker,
                                              const Options& options);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // One window event, in the one direction input flows: the overlay first, then
    // keys and focus to the key contexts, pointers to the scene in logical units,
    // full-screen notifications to the options, sizes to the resize rule.
    void handle(const platform::InputEvent& event);

    platform::gfx::Renderer& renderer() { return *renderer_; }
    platform::gfx::Container& scene() { return *scene_; }
    const std::shared_ptr<platform::gfx::Container>& sceneRacine() const { return scene_; }
    platform::SecretStore& secrets() { return secrets_; }
    // Counts the frames the game's main loop reports.
    MoteurPerformance& performance() { return performance_; }
    platform::gfx::Interaction& interaction() { return interaction_; }
    platform::AudioPlayer& audio() { return audio_; }
    platform::KeyValueStore& store() { return store_; }
    const SystemCursors& cursors() const { return cursors_; }

    // The overlay layer's events: input goes to it first, in window pixels (its
    // CSS pixels), and only what it does not consume reaches the game. Its
    // document follows the window's size; its cursor wins over the scene's.
    // Not owned; null detaches. It must outlive this or be detached first.
    void setOverlay(platform::ui::EventDispatcher* overlay);
    // The interface layer the runtime made at start (the toolkit's page); null
    // when the package lacks its style sheet.
    PageBrindle* page() { return page_.get(); }

private:
    GameRuntime(platform::EventLoop& loop, platform::HttpClient& http, platform::Window& window,
                platform::FrameTicker& ticker, const Options& options,
                std::unique_ptr<platform::gfx::Renderer> renderer);
    void applyStoredFullscreen();
    void scheduleDisplayFrame();
    // The overlay layer's turn; true when it took the event.
    bool overlayTakes(const platform::InputEvent& event);
    bool overlayTakesKey(const platform::KeyEvent& key);
    void showCursor();
    void pointer(const platform::InputEvent& event);
    void createPage(platform::EventLoop& loop, platform::HttpClient& http);

    platform::Window& window_;
    platform::FrameTicker& ticker_;
    platform::AudioPlayer audio_;
    platform::KeyValueStore store_;
    platform::SecretStore secrets_;
    MoteurPerformance performance_;
    EcranFenetre screen_;
    std::unique_ptr<platform::gfx::Renderer> renderer_;
    std::shared_ptr<platform::gfx::Container> scene_ = platform::gfx::Container::create();
    platform::gfx::Interaction interaction_{*scene_};
    platform::Gamepads gamepads_;
    SystemCursors cursors_;
    platform::ui::EventDispatcher* overlay_ = nullptr;
    // Drawn as one: the scene, then the interface layer scaled from window pixels.
    std::shared_ptr<platform::gfx::Container> stage_ = platform::gfx::Container::create();
    std::shared_ptr<platform::gfx::Container> pageLayer_ = platform::gfx::Container::create();
    platform::SdlClipboard clipboard_;
    std::unique_ptr<PageBrindle> page_;
    std::unique_ptr<GameServiceScope> scope_;
    std::string sceneCursor_ = "default";
    platform::FrameCallbackId displayFrame_ = 0, drawing_ = 0, padPoll_ = 0;
};

}  // namespace host
