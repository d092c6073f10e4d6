#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/InputEvent.h"

namespace platform {

// The game window with its OpenGL 3.3 core context, current on the calling thread
// once open() returns. Runs the same way under SDL's offscreen video driver
// (SDL_VIDEODRIVER=offscreen with Mesa), which is how tests and screenshots see it.
// One window per process; main thread only.
class Window {
public:
    struct Options {
        std::string title = "Burrowlark Odyssey";
        int width = 640, height = 480;  // window pixels
        bool visible = true;
        bool resizable = true;
        bool vsync = true;
        int frameCapHz = 60;  // frame pacing used when vsync is off or unavailable
        bool centred = true;  // false: the system places the window
        // Lets a desktop entry match the window (X11 class, Wayland app id); empty: SDL's default.
        std::string windowClass;
        // Window icon: straight RGBA, top row first; none when empty.
        int iconWidth = 0, iconHeight = 0;
        std::vector<std::uint8_t> iconRgba;
    };

    // Logs why and returns nullptr when no window or no 3.3 core context can be made.
    static std::unique_ptr<Window> open(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers every pending window event, translated, to sink. A resize also
    // updates the sizes below before sink sees it. Touch positions are in window
    // pixels; entering or leaving full screen, by any cause, ends the batch with
    // a FullscreenChanged.
    void pollEvents(const std::function<void(const InputEvent&)>& sink);
    void swap();

    // Fills the screen with the window (desktop resolution, no mode change), or
    // returns it to its own size. False when SDL refuses, the window left
    // unchanged. Otherwise the change reaches the sink as FullscreenChanged once
    // the window really has it; on X11 a window manager may also refuse, or there
    // may be none: after a short wait the window then goes back to the size it
    // kept and the sink gets FullscreenChanged with refused set.
    bool setFullscreen(bool fullscreen);
    // Asked and granted.
    bool isFullscreen() const;

    // The sizes the window really has: on X11 those of its GL surface, which
    // stay put when SDL assumes a full screen nobody granted.
    int width() const;
    int height() const;
    // Framebuffer size; differs from the window size on high-DPI screens. The
    // renderer's viewport comes from this.
    int drawableWidth() const;
    int drawableHeight() const;
    bool vsync() const;
    // Milliseconds a host loop waits between frames: 0 when swap() paces itself.
    std::int64_t frameIntervalMs() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
