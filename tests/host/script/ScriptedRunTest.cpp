// Scripts played against the game's services on a real offscreen window: each
// step's input goes through SDL's queue, the window, the overlay and the key
// contexts, and frames run through the real frame loop.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/_monde/ProjecteurMonde.h"
#include "corvelle/clavier/Clavier.h"
#include "corvelle/clavier/ContexteClavier.h"
#include "corvelle/interface/brindle/PageBrindle.h"
#include "corvelle/interface/murmelo/ChatNyx.h"
#include "corvelle/reseau/ModuleNyx.h"
#include "host/GameRuntime.h"
#include "host/script/ScriptParser.h"
#include "host/script/ScriptedRun.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/Window.h"
#include "platform/net/HttpClient.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Document.h"
#include "platform/ui/Node.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using platform::ui::EventType;

// One window serves the whole test process and is never destroyed, since release() gives up its
// ownership to a static pointer. The drivers are chosen before open(), because SDL reads its
// variable when video starts.
platform::Window& window() {
    static platform::Window* w = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        platform::Window::Options options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        options.frameCapHz = 1000;
        return platform::Window::open(options).release();
    }();
    if (!w) {
        ADD_FAILURE() << "no offscreen window";
        std::abort();
    }
    return *w;
}

// The game's services, windowed, with a log that keeps the script's errors.
class ScriptedRunTest : public ::testing::Test {
protected:
    // The window outlives each test, so its mode and size are put back first; positions given in
    // percent rely on 1280 x 720.
    void SetUp() override {
        SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), 0);
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1280, 720);
        folder = fs::temp_directory_path() / ("scripted-run-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Stored before the game starts on the same file; the temporary store is gone by the end
        // of this statement.
        platform::KeyValueStore((folder / "store.sqlite").string()).set("fullscreen", "false");
        // The single turn below runs before the game exists, so input delivered in it is dropped
        // here.
        frameLoop.setEventSink([this](const platform::InputEvent& e) {
            if (game) game->handle(e);
        });
        frameLoop.turn();
        game = host::GameRuntime::start(loop, http, window(), ticker, {.storagePath = (folder / "store.sqlite").string()});
        ASSERT_TRUE(game);
        ASSERT_TRUE(game->page());
    }
    // A registered projection can hold references to a test's locals, which are gone by now, so it
    // is withdrawn first. The game goes before the folder that holds its store.
    void TearDown() override {
        ProjecteurMonde::retirer();
        game.reset();
        fs::remove_all(folder);
    }

    // Plays the script to its end; its status.
    int play(const std::string& text) {
        std::string error;
        auto steps = host::script::ScriptParser::parse(text, error);
        EXPECT_TRUE(steps) << error;
        if (!steps) return -1;
        auto run = host::ScriptedRun::start(std::move(*steps), (folder / "screens").string(),
                                            {loop, window(), ticker, frameLoop, *game}, error);
        EXPECT_TRUE(run) << error;
        if (!run) return -1;
        // Stops a hanging script after 30 seconds, so the finished() check fails instead of the
        // test blocking. It is cleared afterwards because the loop lives on and a second play() in
        // the same test could be cut short.
        const auto guard = loop.setTimeout(30000, [&] { frameLoop.stop(); });
        frameLoop.run();
        loop.clearTimer(guard);
        EXPECT_TRUE(run->finished()) << "the script did not end";
        return run->status();
    }
    std::string errors() const { return log.text(); }
    platform::ui::Node& root() { return game->page()->document().root(); }

    LogCapture log;
    // Declared before the members that take references to it; destruction runs in reverse, so the
    // game goes before the services it was started with.
    platform::EventLoop loop;
    platform::HttpClient http{loop};
    platform::FrameTicker ticker;
    platform::FrameLoop frameLoop{loop, window(), ticker};
    std::unique_ptr<host::GameRuntime> game;
    fs::path folder;
};

// A repeat is tested before down, as a repeated press may carry both flags. Of the modifiers only
// Ctrl is shown, as in "down KeyA ctrl".
std::string describe(const platform::KeyEvent& e) {
    std::string out = e.repeat ? "repeat " : e.down ? "down " : "up ";
    out += e.code;
    if (e.ctrl) out += " ctrl";
    return out;
}

// Keys reach the game's key contexts with the modifiers held; a held key repeats
// on the loop's clock; losing the focus releases what is held before the game
// hears of it.
TEST_F(ScriptedRunTest, KeysHoldsAndFocusLossReachTheKeyContexts) {
    // Shared: the focus-loss action stays registered after the test.
    auto seen = std::make_shared<std::vector<std::string>>();
    auto context = std::make_shared<ContexteClavier>();
    // push_back returns nothing, so the comma operator supplies the true that the listener has to
    // return.
    context->ecouteurAppuyer = [seen](const platform::KeyEvent& e) { return seen->push_back(describe(e)), true; };
    context->ecouteurRelacher = [seen](const platform::KeyEvent& e) { return seen->push_back(describe(e)), true; };
    Clavier::instance().ajouterContexte(context);
    Clavier::instance().defPerteFocus([seen] { seen->push_back("focus lost"); });

    // Control stays down through a and ArrowUp, so those lines carry ctrl. ArrowLeft gets no
    // keyup; its release must come from focus-out. Repeats fall at 500, 533, 566 and 599 ms, the
    // next at 632 being past the release.
    EXPECT_EQ(play("keydown Control\nkey a\nhold ArrowUp 600\nkeyup Control\nkeydown ArrowLeft\nfocus-out\nfocus-in\n"),
              0) << errors();
    Clavier::instance().supprimerContexte(*context);

    // 500 ms to the first repeat, then one each 33 ms: 4 within 600 ms.
    const std::vector<std::string> expected{
        "down ControlLeft ctrl", "down KeyA ctrl", "up KeyA ctrl", "down ArrowUp ctrl", "repeat ArrowUp ctrl",
        "repeat ArrowUp ctrl", "repeat ArrowUp ctrl", "repeat ArrowUp ctrl", "up ArrowUp ctrl", "up ControlLeft",
        "down ArrowLeft", "up ArrowLeft", "focus lost"};
    EXPECT_EQ(*seen, expected);
    seen->clear();
}

// Right clicks, the wheel with modifiers and a drag reach the overlay where they
// were aimed, in window pixels, with the right button and keys.
TEST_F(ScriptedRunTest, RightClicksWheelAndDragReachTheOverlay) {
    // The box spans 600 to 700 by 500 to 540, away from the other points the script aims at, so a
    // press on it comes from the text click.
    auto bag = platform::ui::Node::create();
    for (const auto& [name, value] : {std::pair{"position", "absolute"}, {"left", "600px"}, {"top", "500px"},
                                      {"width", "100px"}, {"height", "40px"}})
        bag->setStyle(name, value);
    bag->setText("Bag");
    root().appendChild(bag);
    struct Seen {
        EventType type;
        float x, y;
        platform::ui::MouseButton button;
        bool ctrl, shift;
        float deltaX, deltaY;
        platform::ui::Node* target;
    };
    std::vector<Seen> seen;
    for (EventType type : {EventType::PointerDown, EventType::PointerUp, EventType::PointerMove, EventType::Wheel}) {
        // The root also hears events aimed at nodes below it, and target tells which node was hit.
        // The values are copied for checking after the run.
        root().addEventListener(type, [&](platform::ui::Event& e) {
            seen.push_back({e.type, e.x, e.y, e.button, e.ctrl, e.shift, e.deltaX, e.deltaY, e.target});
        });
    }

    EXPECT_EQ(play("right-click 100 200\nright-click-text \"Bag\"\nwheel 0 3 25% 400 ctrl shift\n"
                   "drag 10 20 110 70 5\n"),
              0) << errors();

    // Sorted by kind so that presses can be checked by index whatever moves come between: 0 and 1
    // are the right click, 2 and 3 the click on the text, 4 and 5 the drag.
    std::vector<Seen> presses, moves, wheels;
    for (const Seen& s : seen) {
        if (s.type == EventType::PointerMove) moves.push_back(s);
        else if (s.type == EventType::Wheel) wheels.push_back(s);
        else presses.push_back(s);
    }
    using platform::ui::MouseButton;
    ASSERT_EQ(presses.size(), 6u);
    EXPECT_EQ(presses[0].button, MouseButton::Right);
    EXPECT_EQ(presses[0].x, 100);
    EXPECT_EQ(presses[0].y, 200);
    EXPECT_EQ(presses[1].type, EventType::PointerUp);
    EXPECT_EQ(presses[2].target, bag.get());
    EXPECT_EQ(presses[2].button, MouseButton::Right);
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0].x, 320);
    EXPECT_EQ(wheels[0].y, 400);
    EXPECT_TRUE(wheels[0].ctrl && wheels[0].shift);
    EXPECT_GT(wheels[0].deltaX, 0) << "Shift turns the wheel sideways, as pages do";
    EXPECT_EQ(wheels[0].deltaY, 0);
    EXPECT_EQ(presses[4].type, EventType::PointerDown);
    EXPECT_EQ(presses[4].button, MouseButton::Left);
    EXPECT_EQ(presses[4].x, 10);
    EXPECT_EQ(presses[5].type, EventType::PointerUp);
    EXPECT_EQ(presses[5].x, 110);
    EXPECT_EQ(presses[5].y, 70);
    // The drag's own moves: after the press at (10, 20), five steps of 20 x 10.
    ASSERT_GE(moves.size(), 5u);
    // Counted from the end, since earlier steps may have moved the pointer as well; i = 0 gives
    // (30, 30) and i = 4 the end point (110, 70).
    for (int i = 0; i < 5; ++i) {
        const Seen& m = moves[moves.size() - 5 + std::size_t(i)];
        EXPECT_EQ(m.x, 30 + 20 * i) << i;
        EXPECT_EQ(m.y, 30 + 10 * i) << i;
    }
}

// The world's projection places the click; the ratio of the resize rule turns
// logical units into window pixels.
TEST_F(ScriptedRunTest, AWorldClickGoesWhereTheWorldProjectsIt) {
    std::vector<std::pair<double, double>> asked;
    // Each axis has its own formula, so swapped or unprojected coordinates would show: (100, -5)
    // becomes (200, 5). Expecting the press at that very point takes a ratio of 1 at this window
    // size.
    ProjecteurMonde::enregistrer([&](double x, double y) -> std::optional<ProjecteurMonde::PointEcran> {
        asked.emplace_back(x, y);
        return ProjecteurMonde::PointEcran{x * 2, y + 10};
    });
    std::vector<std::pair<float, float>> downs;
    root().addEventListener(EventType::PointerDown, [&](platform::ui::Event& e) { downs.emplace_back(e.x, e.y); });

    EXPECT_EQ(play("click-world 100 -5\n"), 0) << errors();
    EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{100, -5}}));
    EXPECT_EQ(downs, (std::vector<std::pair<float, float>>{{200, 5}}));
}

// Output lines are waited for in the order written, each taken once; the chat's
// lines count whether shown or scrolled away.
TEST_F(ScriptedRunTest, WaitsForOutputLinesAndChatLines) {
    ModuleNyx module{{.boucle = loop, .langueSysteme = ""}, "brl-odyssey", "1.2.1", "127.0.0.1:1", 1};
    auto chat = std::make_shared<ChatNyx>(module, 400, 300, "ltr");
    root().appendChild(chat->elementHTML);
    const auto print = [] {
        // Flushed below because stdout is held back in a buffer when it does not go to a terminal,
        // and the wait could miss the lines.
        std::printf("presence: idle\nticket 12 ready\n");
        std::fflush(stdout);
    };
    // Set before play(), which runs the loop until the script ends; the timers fire inside that
    // run, the lines at 150 ms and the chat message at 300.
    loop.setTimeout(150, print);
    loop.setTimeout(300, [&] { chat->ajouterMessage("Hello there", "rat42"); });
    EXPECT_EQ(play("wait-output-regex \"^presence: [a-z]+$\" 10\nwait-output \"ticket\" 10\n"
                   "wait-chat \"Hello there\" 10\n"),
              0) << errors();

    loop.setTimeout(50, print);
    // The same two lines, asked for in the opposite order: taking "ticket 12 ready" passes over
    // the presence line before it, so the second wait runs out after 0.3 s.
    EXPECT_EQ(play("wait-output \"ticket\" 10\nwait-output \"presence\" 0.3\n"), 1);
    EXPECT_NE(errors().find("step 2 failed (line 2: wait-output \"presence\" 0.3): "
                            "no line of the output held \"presence\" within 0.3 s"),
              std::string::npos) << errors();

    EXPECT_EQ(play("wait-chat \"Goodbye\" 0.2\n"), 1);
    EXPECT_NE(errors().find("\"Goodbye\" was not in the chat within 0.2 s"), std::string::npos) << errors();
}

// Each failure names its step and why; the run fails.
TEST_F(ScriptedRunTest, StepsThatCannotBePlayedFailTheRun) {
    // Neither row has what it needs: no projection is registered yet and this test makes no chat.
    // The leading "wait 1" shows that the message names the failing step, not the first.
    const struct {
        const char* script;
        const char* error;
    } cases[] = {
        {"wait 1\nclick-world 1 2", "step 2 failed (line 2: click-world 1 2): no world to click in"},
        {"wait-chat \"hi\" 0.1", "step 1 failed (line 1: wait-chat \"hi\" 0.1): there was no chat window within 0.1 s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(play(c.script), 1);
        EXPECT_NE(errors().find(c.error), std::string::npos) << errors();
    }
    // Registered after the loop, whose first row needs there to be no world. An empty result means
    // the world exists but the point is off the screen, which has its own message.
    ProjecteurMonde::enregistrer([](double, double) { return std::optional<ProjecteurMonde::PointEcran>{}; });
    EXPECT_EQ(play("click-world 1 2"), 1);
    EXPECT_NE(errors().find("the world point 1 2 is not on the screen"), std::string::npos) << errors();
}

}  // namespace
