/*
 * Feeds hand-made SDL events to one hidden window and checks the input events that come out of it.
 * The tests share that window, so they begin by polling once to throw away whatever is still
 * queued. After that they push events or change the window, poll again, and pick out the event
 * type they care about. Full-screen state also carries over between tests, so the last test ends
 * as it began, windowed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/app/Window.h"

namespace platform {
namespace {

// One hidden window on SDL's offscreen driver for the whole program.
Window& window() {
    // Opened on the first call and released from its owner on purpose, so it lives until the
    // process ends and is not torn down between tests.
    static Window* w = [] {
        // Has to be set before the window is opened, since that is when SDL picks its video
        // driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Window::Options options;
        options.width = 200;
        options.height = 100;
        options.visible = false;
        options.vsync = false;
        return Window::open(options).release();
    }();
    // The function returns a reference, so without a window there is nothing to hand back: the
    // failure is recorded and the program ends.
    if (!w) {
        ADD_FAILURE() << "no offscreen window";
        std::abort();
    }
    return *w;
}

// Takes everything queued for the window at this moment, in the order it was delivered.
std::vector<InputEvent> poll() {
    std::vector<InputEvent> events;
    window().pollEvents([&](const InputEvent& e) { events.push_back(e); });
    return events;
}

// Keeps the events of type T in their order and drops the rest, so unrelated window events do not
// disturb the counts.
template <class T>
std::vector<T> only(const std::vector<InputEvent>& events) {
    std::vector<T> found;
    for (const InputEvent& e : events)
        if (const T* t = std::get_if<T>(&e)) found.push_back(*t);
    return found;
}

TEST(WindowInputTest, FingersBecomeTouchEventsInWindowPixels) {
    poll();
    const Uint32 types[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    for (Uint32 type : types) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 42;
        // SDL gives finger positions as fractions of the window: 0.5 * 200 = 100 and 0.25 * 100 =
        // 25 pixels.
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.25f;
        SDL_PushEvent(&e);
    }
    const auto touches = only<TouchEvent>(poll());
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Down);
    EXPECT_EQ(touches[1].phase, TouchPhase::Move);
    EXPECT_EQ(touches[2].phase, TouchPhase::Up);
    EXPECT_EQ(touches[2].id, 42);
    EXPECT_FLOAT_EQ(touches[0].x, 100);
    EXPECT_FLOAT_EQ(touches[0].y, 25);
}

TEST(WindowInputTest, KeyValuesFollowCapsAndNumLock) {
    poll();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_KP_8;
    e.key.keysym.scancode = SDL_SCANCODE_KP_8;
    // No modifier means Num Lock is off, so keypad 8 acts as the up arrow.
    e.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&e);
    // The same event can be changed and pushed again because SDL copies it into its queue.
    e.key.keysym.sym = SDLK_q;
    e.key.keysym.scancode = SDL_SCANCODE_Q;
    // Caps Lock alone makes the letter a capital, yet the event must not claim that Shift is held.
    e.key.keysym.mod = KMOD_CAPS;
    SDL_PushEvent(&e);
    const auto keys = only<KeyEvent>(poll());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key, "ArrowUp");
    EXPECT_EQ(keys[0].code, "Numpad8");
    EXPECT_EQ(keys[1].key, "Q");
    EXPECT_FALSE(keys[1].shift);
}

// Whoever changes it, the change is announced once, after the batch of events.
TEST(WindowInputTest, FullScreenChangesAreAnnounced) {
    Window& w = window();
    poll();
    ASSERT_FALSE(w.isFullscreen());
    EXPECT_TRUE(only<FullscreenChanged>(poll()).empty());

    ASSERT_TRUE(w.setFullscreen(true));
    EXPECT_TRUE(w.isFullscreen());
    // The state has already changed when setFullscreen returns; the announcement comes with the
    // next poll, and with that one alone.
    auto changes = only<FullscreenChanged>(poll());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].fullscreen);
    EXPECT_TRUE(only<FullscreenChanged>(poll()).empty());

    ASSERT_TRUE(w.setFullscreen(true));  // already there: nothing to announce
    EXPECT_TRUE(only<FullscreenChanged>(poll()).empty());

    // Goes straight to SDL, bypassing Window, so the poll has to notice the change by itself.
    SDL_SetWindowFullscreen(SDL_GL_GetCurrentWindow(), 0);  // left by another hand
    changes = only<FullscreenChanged>(poll());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].fullscreen);
    EXPECT_FALSE(w.isFullscreen());
}

}  // namespace
}  // namespace platform
