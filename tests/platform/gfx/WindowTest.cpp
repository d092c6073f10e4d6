/*
 * Feeds hand-made SDL events through the window of the offscreen renderer and checks the plain
 * event structs that come out, along with the window's sizes, the key names and the frame loop.
 * The events travel through SDL's process-wide queue, so leftovers and order affect what a poll
 * returns. The last test uses the same path to end a running frame loop from inside a frame.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "OffscreenRenderer.h"
#include "platform/app/EventLoop.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/FrameTicker.h"
#include "platform/app/KeyNames.h"

namespace platform {
namespace {

TEST(WindowTest, OpensOffscreenWithAViewportFromTheDrawableSize) {
    Window& w = gfx::test::OffscreenRenderer::window();
    EXPECT_EQ(w.width(), gfx::test::OffscreenRenderer::kWidth);
    EXPECT_GE(w.drawableWidth(), w.width());
    EXPECT_GE(w.drawableHeight(), w.height());
    // Integer division, so 16.
    EXPECT_EQ(w.frameIntervalMs(), 1000 / 60);  // opened without vsync: paced by the frame cap
}

TEST(WindowTest, TranslatesWindowEventsIntoPlainStructs) {
    Window& w = gfx::test::OffscreenRenderer::window();
    // Empties the queue of events left from opening the window or from earlier tests, which would
    // upset the count of three below.
    w.pollEvents([](const InputEvent&) {});
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    // The keycode is the lower-case one, so the capital A expected below has to come from this
    // modifier.
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&key);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONUP;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 7;
    click.button.y = 9;
    SDL_PushEvent(&click);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    std::vector<InputEvent> events;
    w.pollEvents([&](const InputEvent& e) { events.push_back(e); });
    ASSERT_EQ(events.size(), 3u);
    const auto* k = std::get_if<KeyEvent>(&events[0]);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->key, "A");
    EXPECT_EQ(k->code, "KeyA");
    EXPECT_TRUE(k->down && k->shift && !k->ctrl);
    const auto* b = std::get_if<PointerButtonEvent>(&events[1]);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->button, PointerButton::Right);
    EXPECT_FALSE(b->down);
    EXPECT_EQ(b->x, 7);
    EXPECT_TRUE(std::holds_alternative<QuitRequest>(events[2]));
}

TEST(WindowTest, KeyNamesFollowPageConventions) {
    struct Case {
        int keycode, scancode;
        bool shift;
        const char *key, *code;
    };
    // The key name tells what the key means, the code which physical key it is: left shift is
    // plain Shift as a key but ShiftLeft as a code.
    const Case cases[] = {
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, "Enter", "Enter"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, "ArrowLeft", "ArrowLeft"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, " ", "Space"},
        {SDLK_z, SDL_SCANCODE_Z, false, "z", "KeyZ"},
        {SDLK_5, SDL_SCANCODE_5, false, "5", "Digit5"},
        {SDLK_0, SDL_SCANCODE_0, false, "0", "Digit0"},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, "Shift", "ShiftLeft"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(keyValueName(c.keycode, c.shift), c.key);
        EXPECT_EQ(keyCodeName(c.scancode), c.code);
    }
}

TEST(FrameLoopTest, InterleavesLoopWorkWithFramesAndStopsOnQuit) {
    Window& w = gfx::test::OffscreenRenderer::window();
    EventLoop loop;
    FrameTicker ticker;
    FrameLoop frames(loop, w, ticker);
    std::string order;
    // Due at once, so it has to run before the first frame, which puts the t in front.
    loop.setTimeout(0, [&] { order += "t"; });
    ticker.add([&](const FrameTicker& t) {
        order += "f";
        // The quit goes through the SDL queue rather than stopping the loop directly. The loop
        // must notice it before a fourth frame, or order would gain another f.
        if (t.frameCount() == 3) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    int quits = 0;
    frames.setEventSink([&](const InputEvent& e) { quits += std::holds_alternative<QuitRequest>(e); });
    frames.run();
    EXPECT_EQ(order, "tfff");
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace platform
