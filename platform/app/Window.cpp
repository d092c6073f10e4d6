/*
 * Opens one SDL window with an OpenGL 3.3 core context, translates SDL's events into the
 * platform's own InputEvent types and paces the swapping of frames. Window::open does the set-up
 * in a fixed order and hands the finished Impl to a Window; if a step fails, dropping the Impl
 * releases what was made so far. Afterwards a host loop alternates pollEvents, which drains SDL's
 * queue into a sink and keeps the cached sizes current, with swap, which limits how far the GPU
 * may lag behind.
 */
#include "platform/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include "platform/app/KeyNames.h"

namespace platform {

// Owns the SDL and GL handles. It is created after the video subsystem has started, so the
// SDL_QuitSubSystem in its destructor matches one successful start.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    bool vsync = false;
    // The state last told to a sink. It begins false because windowFlags does not ask for full
    // screen.
    bool fullscreenReported = false;
    std::int64_t frameIntervalMs = 0;
    GLsync previousFrame = nullptr;

    ~Impl() {
        // The order matters: the fence belongs to the context and needs it current, and the
        // context goes before its window. Each handle may be null when open() gave up halfway.
        if (previousFrame) glDeleteSync(previousFrame);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void windowEvent(const SDL_WindowEvent& w, const std::function<void(const InputEvent&)>& sink) {
        switch (w.event) {
            // SDL sends this for size changes by the user, the system or the program, whereas
            // SDL_WINDOWEVENT_RESIZED covers just some of them and comes in addition. Handling
            // this one alone gives one ResizeEvent per change.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                refreshSizes();
                sink(ResizeEvent{width, height, drawableWidth, drawableHeight});
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: sink(FocusEvent{true}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: sink(FocusEvent{false}); break;
            // SDL can follow the closing of the last window with SDL_QUIT, so a sink must cope
            // with two QuitRequests for one close.
            case SDL_WINDOWEVENT_CLOSE: sink(QuitRequest{}); break;
            default: break;
        }
    }

    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so a non-zero
    // result covers both kinds of full screen.
    bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // Full screen has no event of its own: compare the window's state after each batch.
    void reportFullscreen(const std::function<void(const InputEvent&)>& sink) {
        const bool now = fullscreen();
        if (now == fullscreenReported) return;
        // Recorded before the sink runs, so a sink that polls again does not get the same change
        // twice. A switch there and back within one batch is not reported at all.
        fullscreenReported = now;
        sink(FullscreenChanged{now});
    }

    TouchEvent touchEvent(const SDL_TouchFingerEvent& f) const {
        const TouchPhase phase = f.type == SDL_FINGERDOWN ? TouchPhase::Down
                                 : f.type == SDL_FINGERUP ? TouchPhase::Up
                                                          : TouchPhase::Move;
        // SDL gives finger positions as fractions of the window, from 0 to 1: 0.5 across a window
        // 640 wide becomes 320. The cached size is used, so a resize earlier in the batch already
        // counts.
        return TouchEvent{std::int64_t(f.fingerId), f.x * float(width), f.y * float(height), phase};
    }

    void refreshSizes() {
        SDL_GetWindowSize(window, &width, &height);
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
    }
};

namespace {

// Must run before SDL_CreateWindow, because the attributes take part in choosing the window's
// pixel format. The colour sizes are minimums; no depth or stencil buffer is requested for the
// window itself.
void requestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

Uint32 windowFlags(const Window::Options& o) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

PointerButton pointerButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return PointerButton::Left;
        case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
        case SDL_BUTTON_RIGHT: return PointerButton::Right;
        default: return PointerButton::Other;
    }
}

KeyEvent keyEvent(const SDL_KeyboardEvent& k) {
    KeyEvent e;
    const Uint16 mod = k.keysym.mod;
    // Each KMOD mask used here combines the bits of its variants, left and right for the first
    // four, and the conversion to bool makes any of them count.
    e.shift = mod & KMOD_SHIFT;
    e.ctrl = mod & KMOD_CTRL;
    e.alt = mod & KMOD_ALT;
    e.meta = mod & KMOD_GUI;
    e.key = keyValueName(k.keysym.sym, e.shift, mod & KMOD_CAPS, mod & KMOD_NUM);
    e.code = keyCodeName(k.keysym.scancode);
    e.down = k.type == SDL_KEYDOWN;
    e.repeat = k.repeat != 0;
    return e;
}

// SDL reads the class when the video subsystem starts; a value the user set wins.
void setWindowClass(const std::string& name) {
    if (name.empty()) return;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

void setIcon(SDL_Window* window, const Window::Options& o) {
    // Four bytes a pixel: a 32 by 32 icon needs exactly 4096. Any other size is ignored, since SDL
    // would read beyond the vector or show a skewed picture.
    if (o.iconRgba.empty() || o.iconRgba.size() != std::size_t(o.iconWidth) * o.iconHeight * 4) return;
    // The surface borrows the pixels instead of copying them, so options must outlive it; the
    // const_cast is there because SDL takes a plain void pointer. SDL_SetWindowIcon makes its own
    // copy, which is why the surface can be freed straight afterwards.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(o.iconRgba.data()), o.iconWidth,
                                                           o.iconHeight, 32, o.iconWidth * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& options) {
    setWindowClass(options.windowClass);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::error("[window] cannot start video: {}", SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    requestCoreContext();
    const int position = options.centred ? SDL_WINDOWPOS_CENTERED : SDL_WINDOWPOS_UNDEFINED;
    impl->window = SDL_CreateWindow(options.title.c_str(), position, position, options.width, options.height,
                                    windowFlags(options));
    if (!impl->window) {
        spdlog::error("[window] cannot create the window: {}", SDL_GetError());
        return nullptr;
    }
    setIcon(impl->window, options);
    if (options.visible) SDL_RaiseWindow(impl->window);
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        spdlog::error("[window] no OpenGL 3.3 core context: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    // A driver that refuses leaves vsync false, and the interval is then set to 0 so that swap()
    // and the host loop do not both wait.
    impl->vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->vsync) SDL_GL_SetSwapInterval(0);
    // A cap of zero or less falls back to 60. The division drops the remainder: 60 Hz gives 16 ms,
    // 144 Hz gives 6 ms, and anything above 1000 Hz gives 0, no wait.
    const int cap = options.frameCapHz > 0 ? options.frameCapHz : 60;
    impl->frameIntervalMs = impl->vsync ? 0 : 1000 / cap;
    // Read back from SDL because the system may grant a size other than the one requested.
    impl->refreshSizes();
    spdlog::info("[window] {}x{} (drawable {}x{}), {}, vsync {}", impl->width, impl->height,
                 impl->drawableWidth, impl->drawableHeight,
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)), impl->vsync ? "on" : "off");
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete; unique_ptr cannot delete it from the header.
Window::~Window() = default;

// Runs sink synchronously, in queue order, until the queue is empty. Events without a counterpart
// in InputEvent are dropped.
void Window::pollEvents(const std::function<void(const InputEvent&)>& sink) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: sink(QuitRequest{}); break;
            case SDL_MOUSEMOTION:
                sink(PointerMove{float(ev.motion.x), float(ev.motion.y)});
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                sink(PointerButtonEvent{float(ev.button.x), float(ev.button.y), pointerButton(ev.button.button),
                                        ev.type == SDL_MOUSEBUTTONDOWN});
                break;
            // SDL counts scrolling away from the user as positive, InputEvent the opposite way, so
            // a precise step of 1 arrives as dy -1.
            case SDL_MOUSEWHEEL: sink(WheelEvent{ev.wheel.preciseX, -ev.wheel.preciseY}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: sink(keyEvent(ev.key)); break;
            case SDL_TEXTINPUT: sink(TextInput{ev.text.text}); break;
            case SDL_WINDOWEVENT: impl_->windowEvent(ev.window, sink); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: sink(impl_->touchEvent(ev.tfinger)); break;
            default: break;
        }
    }
    impl_->reportFullscreen(sink);
}

bool Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        spdlog::warn("[window] full screen {} refused: {}", fullscreen ? "on" : "off", SDL_GetError());
        return false;
    }
    // Asks the window rather than relying on the call's success. fullscreenReported is left alone
    // on purpose: the difference is what makes the next pollEvents send FullscreenChanged.
    return impl_->fullscreen() == fullscreen;
}

bool Window::isFullscreen() const { return impl_->fullscreen(); }

// A software rasteriser, or a swap that does not block (offscreen), would let
// frames queue up without bound: the game would run ahead of what is shown and a
// read-back would then wait for all of them. At most one frame stays in flight.
void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
    // The wait is for the frame before the one just handed over: the third swap() waits for frame
    // 2 while frame 3 may still be rendering. The first call finds no fence and does not wait.
    if (impl_->previousFrame) {
        // The flush bit sends pending commands on their way first; without it the fence might
        // still sit unsubmitted and the wait might not end.
        glClientWaitSync(impl_->previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(impl_->previousFrame);
    }
    impl_->previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

// The sizes are cached values, refreshed by open() and by a size change seen in pollEvents, so
// they stay constant between polls.
int Window::width() const { return impl_->width; }
int Window::height() const { return impl_->height; }
int Window::drawableWidth() const { return impl_->drawableWidth; }
int Window::drawableHeight() const { return impl_->drawableHeight; }
bool Window::vsync() const { return impl_->vsync; }
std::int64_t Window::frameIntervalMs() const { return impl_->frameIntervalMs; }

}  // namespace platform
