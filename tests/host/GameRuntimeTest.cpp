// The game's services wired to a real offscreen window: SDL events pushed into the
// queue travel the whole input path, frames run through the real frame loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/_brlOdyssey/BRLOdyssey.h"
#include "client/_brlOdyssey/OptionsQOR.h"
#include "corvelle/affichage/AnimMath.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "corvelle/son/MoteurSon.h"
#include "host/GameRuntime.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/gfx/scene/Graphics.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Document.h"
#include "platform/ui/FixedTextMeasurer.h"
#include "platform/ui/events/EventDispatcher.h"

namespace {

namespace fs = std::filesystem;

// One window per process, as the host has.
platform::Window& window() {
    // Opened on the first call and shared by the tests after that. release() gives up ownership,
    // so the window stays open until the process ends.
    static platform::Window* w = [] {
        // Both drivers have to be chosen before SDL and OpenAL start, since they read these
        // variables at start-up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        platform::Window::Options options;
        options.width = 1280;
        options.height = 720;
        // Without vsync and with a high cap, a turn of the frame loop hardly waits, which keeps
        // the tests short.
        options.vsync = false;
        options.frameCapHz = 1000;
        return platform::Window::open(options).release();
    }();
    // The function returns a reference, so there is nothing it could hand back without a window.
    if (!w) {
        ADD_FAILURE() << "no offscreen window";
        std::abort();
    }
    return *w;
}

// A virtual pad with every controller button, detached at the end.
class VirtualPad {
public:
    VirtualPad() {
        // A negative index means that the pad could not be attached; joystick_ then stays null and
        // ok() reports it.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() {
        if (!joystick_) return;
        // Detaching takes a device index, which can shift as devices come and go, so the current
        // one is looked up by the instance id, which does not change.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        SDL_JoystickClose(joystick_);
    }
    bool ok() const { return joystick_; }
    // SDL applies the new state at its next joystick update, so a test has to turn the loop before
    // the press can be seen.
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// Gives each test a fresh loop, ticker and storage file around the one shared window. A test calls
// start() or startAsStored() to create the game, pushes SDL events, and calls turns() to let them
// arrive.
class GameRuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window outlives the tests, so an earlier one may have left it full screen or
        // resized.
        SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), 0);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
        frameLoop.setEventSink([this](const platform::InputEvent& e) {
            // The loop is also turned while there is no game: just below, and between the rounds
            // of tests that restart it.
            if (game) game->handle(e);
        });
        frameLoop.turn();  // drains what the previous test left
        // The process id keeps test processes running side by side from sharing a file.
        storage = fs::temp_directory_path() / ("game-runtime-" + std::to_string(::getpid()) + ".sqlite");
        fs::remove(storage);
    }
    void TearDown() override {
        // The game uses the store at this path, so it goes before the file does.
        game.reset();
        fs::remove(storage);
    }

    // Windowed unless a test stores otherwise, so resizes take effect.
    void start(platform::AudioPlayer::Options audio = {}, std::function<void()> launchParameters = {}) {
        // The temporary store is gone at the end of this statement, before the game opens the same
        // file.
        platform::KeyValueStore(storage.string()).set("fullscreen", "false");
        startAsStored(audio, std::move(launchParameters));
    }
    void startAsStored(platform::AudioPlayer::Options audio = {}, std::function<void()> launchParameters = {}) {
        game = host::GameRuntime::start(loop, http, window(), ticker,
                                        {.storagePath = storage.string(), .audio = audio,
                                         .launchParameters = std::move(launchParameters)});
        ASSERT_TRUE(game);
    }
    // Enough turns for pushed events to arrive and a frame to run.
    void turns(int n = 3) {
        // The short delay lets the clock move between turns, which tweens measured in milliseconds
        // need.
        for (int i = 0; i < n; ++i) {
            frameLoop.turn();
            SDL_Delay(2);
        }
    }
    static void push(SDL_Event e) {
        // The id is written through the key member of the union, so this helper is for key events;
        // the other events in these tests fill in their own.
        e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    }

    // The order matters: http and frameLoop hold on to members declared above them, and game,
    // which is given loop, http and ticker, is destroyed before them.
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    platform::FrameTicker ticker;
    platform::FrameLoop frameLoop{loop, window(), ticker};
    std::unique_ptr<host::GameRuntime> game;
    fs::path storage;
};

TEST_F(GameRuntimeTest, KeysAndFocusLossReachTheKeyContexts) {
    start();
    auto context = std::make_shared<ContexteClavier>();
    int presses = 0, focusLosses = 0;
    // "KeyW" names a place on the keyboard, not a letter, which is why the event below carries a
    // scancode.
    context->defAppuyerEmplacement("KeyW", [&] { ++presses; });
    Clavier::instance().ajouterContexte(context);
    Clavier::instance().defPerteFocus([&] { ++focusLosses; });

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.keysym.sym = SDLK_w;
    push(key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&focus);
    turns();
    // Clavier is a single instance that outlives the test, while the context's callback refers to
    // a local counter.
    Clavier::instance().supprimerContexte(*context);

    EXPECT_EQ(presses, 1);
    EXPECT_EQ(focusLosses, 1);
}

// A 1000 x 700 window is drawn at 1280 x 896: a click in window pixels lands on
// the scene at the window position divided by 0.78125.
TEST_F(GameRuntimeTest, PointerPressesReachTheSceneInLogicalUnitsAfterAResize) {
    start();
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 700);
    turns();
    ASSERT_EQ(BRLOdyssey::LARGEUR, 1280);
    ASSERT_EQ(BRLOdyssey::HAUTEUR, 896);
    EXPECT_DOUBLE_EQ(BRLOdyssey::RATIO_LARGEUR, 0.78125);
    EXPECT_DOUBLE_EQ(BRLOdyssey::RATIO_HAUTEUR, 0.78125);
    EXPECT_EQ(game->renderer().width(), 1280);
    EXPECT_EQ(game->renderer().height(), 896);

    // A button covering logical (1000..1100, 700..800), far from where the window
    // pixels would put it without the ratios.
    auto button = platform::gfx::Graphics::create();
    // Drawn at its own origin and moved by setPosition, so a hit also depends on the node's
    // position being taken into account.
    button->beginFill(0xFF0000).drawRect(0, 0, 100, 100).endFill();
    button->setPosition(1000, 700);
    button->setInteractive(true);
    button->setCursor("pointer");
    std::vector<platform::gfx::Point> downs;
    button->on(platform::gfx::PointerEventType::Down, [&](platform::gfx::PointerEvent& e) { downs.push_back(e.global); });
    game->scene().addChild(button);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    // 820 / 0.78125 = 1049.6. Taken as it stands, 820 would miss the button, which starts at 1000.
    press.button.x = 820;  // 1049.6 logical
    press.button.y = 585;  // 748.8 logical
    press.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&press);
    turns();

    ASSERT_EQ(downs.size(), 1u);
    EXPECT_NEAR(downs[0].x, 1049.6, 1e-3);
    EXPECT_NEAR(downs[0].y, 748.8, 1e-3);
    EXPECT_NEAR(BRLOdyssey::SOURIS_X, 1049.6, 1e-9);
    EXPECT_NEAR(BRLOdyssey::SOURIS_Y, 748.8, 1e-9);
    // No pointer movement was sent, so the press alone has to update the cursor.
    EXPECT_EQ(game->cursors().shown(), "pointer");
}

// A frame runs display-frame callbacks, then the ticker by priority; the pads are
// polled after the scene is drawn, so a pad press sees this frame's picture done.
TEST_F(GameRuntimeTest, AFrameStepsTweensThenTickerThenDrawsThenPollsThePads) {
    start();
    // Offscreen windows never hold the focus; pads are read regardless here.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    VirtualPad pad;
    ASSERT_TRUE(pad.ok()) << SDL_GetError();
    std::vector<std::string> order;
    int drawCallsSeenByPad = -1;
    auto context = std::make_shared<ContexteClavier>();
    // The callback notes the renderer's draw calls at the moment of the press, which tells whether
    // this frame's scene was already drawn.
    context->defAppuyerEmplacement(Clavier::GP_DPAD_UP, [&] {
        order.push_back("pad");
        drawCallsSeenByPad = game->renderer().lastDrawCalls();
    });
    Clavier::instance().ajouterContexte(context);
    // The pad has to be seen at rest first, so that the later press is a change. It also gives a
    // count of zero to compare with.
    turns(1);  // the pad is opened, at rest; the empty scene takes no draw call
    ASSERT_EQ(game->renderer().lastDrawCalls(), 0);

    auto rect = platform::gfx::Graphics::create();
    rect->beginFill(0x00FF00).drawRect(0, 0, 50, 50).endFill();
    game->scene().addChild(rect);
    auto target = std::make_shared<int>(0);
    // A minute long, so the tween is still running in the frame that is examined.
    AnimMath::animObjet(target, [&](double) { order.push_back("tween"); }, 0, 1, 60000)->boucleAuto();
    // Added as normal, high, low but expected as high, normal, low, so the order of adding cannot
    // pass for the priority.
    ticker.add([&](const platform::FrameTicker&) { order.push_back("normal"); });
    ticker.add([&](const platform::FrameTicker&) { order.push_back("high"); }, platform::TickerPriority::High);
    ticker.add([&](const platform::FrameTicker&) { order.push_back("low"); }, platform::TickerPriority::Low);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    order.clear();  // what the tween wrote as it started
    SDL_Delay(2);
    frameLoop.turn();
    Clavier::instance().supprimerContexte(*context);

    // The pad comes before "low": drawing and polling take place between the normal and the low
    // callbacks of the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"tween", "high", "normal", "pad", "low"}));
    // The one draw call is the rectangle; zero would mean that the pad was polled before the scene
    // was drawn.
    EXPECT_EQ(drawCallsSeenByPad, 1);
}

TEST_F(GameRuntimeTest, CursorNamesMapToSystemCursors) {
    // An unknown name falls back to the arrow, whereas "none" gives -1, which stands for no system
    // cursor.
    const struct {
        const char* css;
        int kind;
    } cases[] = {{"default", SDL_SYSTEM_CURSOR_ARROW}, {"pointer", SDL_SYSTEM_CURSOR_HAND},
                 {"text", SDL_SYSTEM_CURSOR_IBEAM},    {"move", SDL_SYSTEM_CURSOR_SIZEALL},
                 {"ew-resize", SDL_SYSTEM_CURSOR_SIZEWE}, {"bogus", SDL_SYSTEM_CURSOR_ARROW},
                 {"none", -1}};
    for (const auto& c : cases) EXPECT_EQ(host::SystemCursors::kindOf(c.css), c.kind) << c.css;
}

// The stored choice is applied at launch as the client's own request; a change
// made by another hand afterwards is stored back.
TEST_F(GameRuntimeTest, StoredFullScreenIsAppliedAtLaunchAndLaterChangesStoredBack) {
    // With nothing stored the game starts in full screen.
    const struct {
        const char* stored;  // nullptr: never stored
        bool fullscreen;
    } cases[] = {{nullptr, true}, {"true", true}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        // Every round starts windowed, and the turns use up the resulting events while no game
        // exists that could store them.
        SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), 0);
        turns();
        fs::remove(storage);
        if (c.stored) platform::KeyValueStore(storage.string()).set("fullscreen", c.stored);
        startAsStored();
        // Checked before the loop is turned: the start itself has to apply the choice.
        EXPECT_EQ(window().isFullscreen(), c.fullscreen);
        turns();
        EXPECT_FALSE(OptionsQOR::changementPleinEcranManuel);  // the notification cleared the request
        // Applying the choice must not write it: a setting that was absent stays absent.
        EXPECT_EQ(game->store().get("fullscreen").value_or("absent"), c.stored ? c.stored : "absent");

        // Goes straight to SDL, past the client, and flips the state. For the stored "false" the
        // window becomes full screen and "true" must be stored.
        SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), c.fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        turns();
        EXPECT_EQ(game->store().get("fullscreen"), c.fullscreen ? "false" : "true");
        // Ends this game before the next round removes the storage file.
        game.reset();
    }
}

// A launch volume survives the sound engine's set-up; a stored volume overrides it.
TEST_F(GameRuntimeTest, LaunchVolumeIsKeptUnlessAVolumeIsStored) {
    const struct {
        const char* stored;
        double expected;
    } cases[] = {{nullptr, 0.5}, {"0.2", 0.2}, {"1.5", 0.5}};
    // Each launch asks for 0.5. A stored 0.2 wins over it, but 1.5 is not accepted as a volume and
    // leaves 0.5 in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        fs::remove(storage);
        if (c.stored) platform::KeyValueStore(storage.string()).set("volume_global", c.stored);
        start({}, [] { MoteurSon::defVolumeGlobal(0.5); });
        // The client's engine and the host's player each report a volume, and the two must agree.
        EXPECT_DOUBLE_EQ(MoteurSon::volume(), c.expected);
        EXPECT_DOUBLE_EQ(game->audio().globalVolume(), c.expected);
        game.reset();
    }
}

// No output device: sounds are accepted silently, frames, tweens and drawing go on.
TEST_F(GameRuntimeTest, WithoutAnAudioDeviceTheGameRunsSilent) {
    // A device that cannot be opened must not keep the game from starting, which start() checks.
    start({.device = "no such output device"});
    EXPECT_FALSE(game->audio().hasDevice());
    EXPECT_EQ(MoteurSon::lecteur(), &game->audio());
    // Nothing is expected of the sound itself; the call has to return and the frames after it have
    // to run.
    MoteurSon::jouerEffet("sounds/click");

    double value = 0;
    auto target = std::make_shared<int>(0);
    AnimMath::animObjet(target, [&](double v) { value = v; }, 0, 1, 1)->boucleAuto();
    const auto before = ticker.frameCount();
    // Five turns with 2 ms between them are ample for the 1 ms tween to reach its end value.
    turns(5);
    EXPECT_GT(ticker.frameCount(), before);
    EXPECT_DOUBLE_EQ(value, 1);  // a 1 ms tween, stepped by the display frames
    EXPECT_EQ(game->renderer().readPixels().width(), window().drawableWidth());
}

// An overlay over the whole window: a layer that lets the pointer through,
// holding a button at (100, 100) 200 x 100, a text field and a password field.
class OverlayOnTheGame {
public:
    // The layer covers the window but has pointer-events: none, and the controls switch them back
    // on for themselves. The password field is moved down to 500, because the stylesheet would put
    // it exactly over the text field at 300.
    OverlayOnTheGame() {
        document.addStyleSheet(platform::ui::StyleSheet::parse(
            "* { margin: 0; padding: 0; } body { display: block; }"
            "div, button, input { display: block; position: absolute; }"
            ".layer { left: 0; top: 0; width: 100%; height: 100%; pointer-events: none; }"
            "button, input { pointer-events: auto; width: 200px; height: 100px; left: 100px; }"
            "button { top: 100px; cursor: pointer; } input { top: 300px; }"));
        auto layer = platform::ui::Node::create();
        layer->addClass("layer");
        document.root().appendChild(layer);
        layer->appendChild(button);
        layer->appendChild(field);
        layer->appendChild(password);
        password->setAttribute("type", "password");
        password->setStyle("top", "500px");
    }
    // The document is built on the measurer and the dispatcher on the document, so this order has
    // to be kept.
    platform::ui::FixedTextMeasurer measurer;
    platform::ui::Document document{measurer, {}};
    std::shared_ptr<platform::ui::Node> button = platform::ui::Node::create("button");
    std::shared_ptr<platform::ui::Node> field = platform::ui::Node::create("input");
    std::shared_ptr<platform::ui::Node> password = platform::ui::Node::create("input");
    platform::ui::EventDispatcher events{document};
};

// Pushes press and release at the same point, since a click on the overlay takes both. The
// coordinates are window pixels, which equal logical units at 1280 x 720.
void pushClick(int x, int y) {
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&e);
    }
}

TEST_F(GameRuntimeTest, AClickOnAnOverlayButtonStaysThereAndOneBesideItReachesTheScene) {
    start();
    OverlayOnTheGame overlay;
    game->setOverlay(&overlay.events);
    int overlayClicks = 0, sceneDowns = 0;
    overlay.button->addEventListener(platform::ui::EventType::Click, [&](platform::ui::Event&) { ++overlayClicks; });
    auto ground = platform::gfx::Graphics::create();
    // Large enough to lie under the button as well, so a press held back by the overlay is told
    // apart from one that merely missed the scene.
    ground->beginFill(0x00FF00).drawRect(0, 0, 4000, 4000).endFill();
    ground->setInteractive(true);
    ground->on(platform::gfx::PointerEventType::Down, [&](platform::gfx::PointerEvent&) { ++sceneDowns; });
    game->scene().addChild(ground);

    // Inside the button, which spans 100 to 300 across and 100 to 200 down.
    pushClick(150, 150);
    turns();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(sceneDowns, 0);
    EXPECT_EQ(game->cursors().shown(), "pointer");

    // Right of the button but still within the layer, so this press arrives only if the layer lets
    // it through.
    pushClick(600, 150);
    turns();
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(sceneDowns, 1);
    EXPECT_EQ(game->cursors().shown(), "default");
    // The overlay is a local and is destroyed before the game, which must not be left pointing at
    // its dispatcher.
    game->setOverlay(nullptr);
}

TEST_F(GameRuntimeTest, AFocusedTextFieldKeepsKeysFromTheGameButAPasswordFieldDoesNot) {
    start();
    OverlayOnTheGame overlay;
    game->setOverlay(&overlay.events);
    auto context = std::make_shared<ContexteClavier>();
    int presses = 0;
    context->defAppuyerEmplacement("KeyW", [&] { ++presses; });
    Clavier::instance().ajouterContexte(context);

    struct Case {
        platform::ui::Node* focused;
        int presses;
    };
    // A focused text field keeps the key to itself, 0 presses. With the password field, or with
    // nothing focused, the game gets it.
    for (const Case& c : {Case{overlay.field.get(), 0}, Case{overlay.password.get(), 1}, Case{nullptr, 1}}) {
        // The type attribute is set on the password field alone, so its presence tells the two
        // apart.
        SCOPED_TRACE(c.focused ? c.focused->attribute("type") ? "password" : "text" : "nothing");
        if (c.focused) ASSERT_TRUE(overlay.events.focus(*c.focused));
        else overlay.events.blur();
        presses = 0;
        // The release matters too: it leaves the key up, so that the next round begins with a new
        // press.
        for (bool down : {true, false}) {
            SDL_Event key{};
            key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            key.key.keysym.scancode = SDL_SCANCODE_W;
            key.key.keysym.sym = SDLK_w;
            push(key);
        }
        turns();
        EXPECT_EQ(presses, c.presses);
    }
    Clavier::instance().supprimerContexte(*context);
    game->setOverlay(nullptr);
}

}  // namespace
