#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/gfx/scene/Texture.h"
#include "platform/ui/controls/ControlServices.h"

namespace platform {
class AudioPlayer;
class EventLoop;
class FrameTicker;
class Gamepads;
class HttpClient;
class KeyValueStore;
class SecretStore;
namespace gfx {
class Renderer;
}
namespace ui {
class Document;
class EventDispatcher;
class Node;
}  // namespace ui
}  // namespace platform

// The services a program hands the shared library's engines. Nothing is owned:
// each must outlive the scope that names it. An absent one leaves its slot empty.
struct ServiceSet {
    // The overlay page's parts: PageBrindle::services() gives them all; a
    // headless test may give only a document and the few it uses.
    struct Overlay {
        platform::ui::Document* document = nullptr;
        platform::ui::Node* layer = nullptr;  // the interface layer windows attach to
        platform::ui::EventDispatcher* events = nullptr;
        platform::ui::ControlServices controls = {};  // measurer, clipboard, pictures, controls
        // Shows a texture under a picture address (the overlay painter's surfaces).
        std::function<void(const std::string& address, platform::gfx::Texture texture)> showTexture = {};
        std::string imageBase = {};  // where relative picture paths go, ending in "/"
    };

    platform::EventLoop* loop = nullptr;
    platform::HttpClient* http = nullptr;
    platform::FrameTicker* ticker = nullptr;
    platform::gfx::Renderer* renderer = nullptr;
    platform::KeyValueStore* store = nullptr;
    platform::SecretStore* secrets = nullptr;
    platform::AudioPlayer* audio = nullptr;
    platform::Gamepads* gamepads = nullptr;
    Overlay overlay = {};
    std::string webRoot = {};  // translation files come from here, ending in "/"
    std::function<void(const std::string& address)> openLink = {};
    // Plays an effect by name; empty: the sound engine's effect channel.
    std::function<void(const std::string& name, double volume)> effectPlayer = {};
};

// Code that needs a service the live scope lacks (or with no scope at all).
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Points every static slot of the shared library at a program's services
// while it lives and empties them all when destroyed, so that the host, tests,
// tools and benchmarks set up the engines the same way. One at a time: a
// second scope while one lives is refused (std::logic_error), so no scope can
// empty slots that another still relies on. Loop thread only.
class ServiceScope {
public:
    explicit ServiceScope(ServiceSet services);
    virtual ~ServiceScope();
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

    static bool active() { return current_ != nullptr; }
    // The live scope's services; MissingService names the one that is absent.
    static platform::EventLoop& loop();
    static platform::HttpClient& http();
    static platform::FrameTicker& ticker();
    static platform::gfx::Renderer& renderer();
    static platform::KeyValueStore& store();
    // Optional ones: null when the scope was built without them (MissingService with no scope).
    static platform::KeyValueStore* storeIfAny();
    static platform::SecretStore* secretsIfAny();
    static platform::gfx::Renderer* rendererIfAny();

    // "no <what>: build a services scope first" (or "... without one").
    [[noreturn]] static void missing(const char* what);

private:
    template <class T>
    static T& need(T* ServiceSet::*slot, const char* what);
    void fill() const;
    static void empty();

    ServiceSet services_;
    static inline ServiceScope* current_ = nullptr;
};
